// View models as the views make them: in QML, reaching the application only
// through the view context they are given.
#include "app/AppState.h"
#include "app/ViewContext.h"
#include "ui/shell/ViewEngine.h"

#include "ModelColumn.h"
#include "PackTestCatalog.h"

#include <QAbstractItemModel>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

using namespace tacta;
using tacta::test::column;
using tacta::test::PackTestCatalog;

namespace {

QByteArray source(const char* module, const char* object)
{
    return QByteArray("import ") + module + "\n" + object + "\n";
}

std::unique_ptr<QObject> make(QQmlEngine& engine, const QByteArray& qml, const QVariantMap& properties, QString& errors)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Model.qml")));
    // Made in two steps, so that an object refused on completion is ours to delete.
    std::unique_ptr<QObject> object(component.beginCreate(engine.rootContext()));
    if (object && !properties.isEmpty())
        component.setInitialProperties(object.get(), properties);
    component.completeCreate();
    errors = component.errorString();
    if (component.isError())
        object.reset();
    return object;
}

struct QmlModel {
    const char* module;
    const char* object;
};

// Every view model a view makes in QML.
const QList<QmlModel>& qmlModels()
{
    static const QList<QmlModel> models = {
        {"Tacta.Packs", "SwitchListModel {}"},
        {"Tacta.Packs", "FunPackMenuModel {}"},
        {"Tacta.Packs", "FunSoundListModel {}"},
        {"Tacta.Menu", "ProfileListModel {}"},
        {"Tacta.Menu", "MenuModel {}"},
        {"Tacta.Settings", "SettingsFrameModel {}"},
        {"Tacta.Settings", "SoundsPageModel {}"},
        {"Tacta.Settings", "GeneralPageModel {}"},
        {"Tacta.Keyboard", "KeyboardPageModel {}"},
        {"Tacta.Onboarding", "PackCardsModel {}"},
        {"Tacta.Onboarding", "TryItModel {}"},
    };
    return models;
}

class ViewModelsInQml : public ::testing::Test {
protected:
    ViewModelsInQml()
    {
        addViewImportPaths(engine);
        packs.attach(state);
        state.setProfiles({Profile::makeDefault(QStringLiteral("holypanda")),
                           {QStringLiteral("p2"), QStringLiteral("Writing"), QStringLiteral("cream"), {}}});
        context.state = &state;
    }

    QQmlEngine engine;
    PackTestCatalog packs{test::twoSwitches(), test::twoFunPacks()};
    AppState state;
    ViewContext context{packs.catalog()};
};

// Made without the application's objects a model is refused at once, rather
// than showing an empty list or a state of its own; with them it is made.
TEST_F(ViewModelsInQml, AModelIsMadeOnlyWithTheViewContext)
{
    for (const QmlModel& model : qmlModels()) {
        SCOPED_TRACE(model.object);
        QString errors;
        const auto without = make(engine, source(model.module, model.object), {}, errors);
        EXPECT_EQ(without, nullptr);
        EXPECT_TRUE(errors.contains(QStringLiteral("Required property app was not initialized")))
            << errors.toStdString();

        const auto with = make(engine, source(model.module, model.object),
                               {{QStringLiteral("app"), QVariant::fromValue(&context)}}, errors);
        ASSERT_NE(with, nullptr) << errors.toStdString();
        EXPECT_EQ(with->property("app").value<ViewContext*>(), &context);
    }
}

// The rows come from the context's catalogue and state, not from the packs
// installed with the program (which have many more).
TEST_F(ViewModelsInQml, ListsShowTheContextsCatalogueAndProfiles)
{
    struct Case {
        const char* module;
        const char* object;
        const char* listProperty;  // null: the object is the list
        QByteArray role;
        QStringList expected;
    };
    const QStringList all{"bubbles", "cream", "holypanda", "typewriter"};
    const QStringList fun{"bubbles", "typewriter"};
    const QList<Case> cases = {
        {"Tacta.Packs", "SwitchListModel {}", nullptr, "packId", all},
        {"Tacta.Packs", "FunPackMenuModel {}", nullptr, "packId", fun},
        {"Tacta.Packs", "FunSoundListModel {}", nullptr, "packId", fun},
        {"Tacta.Menu", "ProfileListModel {}", nullptr, "profileId", {"default", "p2"}},
        {"Tacta.Menu", "ProfileListModel {}", nullptr, "caption", {"Cream", "Holy Panda"}},
        {"Tacta.Settings", "SoundsPageModel {}", "packs", "packId", {"cream", "holypanda"}},
        {"Tacta.Onboarding", "PackCardsModel { kind: \"switches\" }", nullptr, "packId", {"cream", "holypanda"}},
        {"Tacta.Onboarding", "PackCardsModel { kind: \"fun\" }", nullptr, "packId", fun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + c.role.toStdString());
        QString errors;
        const auto object =
            make(engine, source(c.module, c.object), {{QStringLiteral("app"), QVariant::fromValue(&context)}}, errors);
        ASSERT_NE(object, nullptr) << errors.toStdString();
        auto* list = c.listProperty ? object->property(c.listProperty).value<QAbstractItemModel*>()
                                    : qobject_cast<QAbstractItemModel*>(object.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(column(*list, c.role), c.expected);
    }
}

// The switch on show follows the context's state once the model is made.
TEST_F(ViewModelsInQml, PagesFollowTheContextsState)
{
    struct Case {
        const char* module;
        const char* object;
    };
    const QList<Case> cases = {
        {"Tacta.Menu", "MenuModel {}"},
        {"Tacta.Settings", "SettingsFrameModel {}"},
        {"Tacta.Settings", "SoundsPageModel {}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        state.setActiveProfileId(QStringLiteral("default"));
        QString errors;
        const auto object =
            make(engine, source(c.module, c.object), {{QStringLiteral("app"), QVariant::fromValue(&context)}}, errors);
        ASSERT_NE(object, nullptr) << errors.toStdString();
        EXPECT_EQ(object->property("switchName").toString(), QStringLiteral("Holy Panda"));
        state.setActiveProfileId(QStringLiteral("p2"));
        EXPECT_EQ(object->property("switchName").toString(), QStringLiteral("Cream"));
    }
}

}  // namespace
