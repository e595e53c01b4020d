// vorthanix: the program's entry point.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Vorthanix: a 3D dragon game"};
    app.set_version_flag("--version", VORTHANIX_VERSION);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
