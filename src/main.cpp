#include "TactaMain.h"

int main(int argc, char** argv)
{
    return runTacta(argc, argv);
}
