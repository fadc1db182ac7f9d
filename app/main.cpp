/*
 * Hands the command line to RunApp and returns its result as the exit status.
 */
#include "app/AppRun.h"

int main(int argc, char** argv) {
    return vaeloria::RunApp(argc, argv);
}
