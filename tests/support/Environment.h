#pragma once

#include <QProcessEnvironment>

#include <initializer_list>
#include <utility>

namespace tacta::test {

// An environment holding just these variables, for rules that read one.
inline QProcessEnvironment environment(std::initializer_list<std::pair<const char*, const char*>> values)
{
    QProcessEnvironment env;
    for (const auto& [name, value] : values)
        env.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    return env;
}

}  // namespace tacta::test
