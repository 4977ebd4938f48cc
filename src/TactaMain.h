#pragma once

#include <functional>

namespace tacta {
class Application;
}

// The program: the command line, the display, then Tacta until it quits.
// `launched` runs once the launch went past the hand-over to a running copy;
// the program users run passes none.
int runTacta(int argc, char** argv, const std::function<void(tacta::Application&)>& launched = {});
