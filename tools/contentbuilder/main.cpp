// The content builder: makes Resources/, StreamingAssets/ and Web/ from the content folder. The
// build runs it; a problem with the content fails the build with the file and what is wrong.
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "Builder.h"
#include "RecipeError.h"

// The exit code tells the build what happened: 0 for a finished run, 1 for a problem with the
// content, 2 for any other exception.
int main(int argc, char** argv) {
    CLI::App app{"Builds the game's bundles and built-in resources from content/"};
    ContentBuilder::Builder::Options options;
    std::string content, out, stamps, depfile, target;
    bool quiet = false;
    app.add_option("--content", content, "the content folder (holds bundles.json)")->required();
    app.add_option("--out", out, "the folder that gets Resources/, StreamingAssets/ and Web/")
        ->required();
    app.add_option("--stamps", stamps, "record of the last run, to build only what changed");
    app.add_option("--depfile", depfile, "write the files read, for the build tool");
    app.add_option("--depfile-target", target, "the target named in the depfile");
    app.add_flag("--quiet", quiet, "print nothing when all went well");
    // On a bad or missing option, or on --help, this macro returns from main with CLI11's own exit
    // code, so the builder is not run. The strings bound above are filled here, which is why they
    // are copied into the options only afterwards.
    CLI11_PARSE(app, argc, argv);
    options.content = content;
    options.out = out;
    options.stamps = stamps;
    options.depfile = depfile;
    options.depfileTarget = target;
    try {
        const auto summary = ContentBuilder::Builder(options).Run();
        if (!quiet) {
            std::cout << "content: " << summary.units << " units, " << summary.rebuilt << " rebuilt"
                      << std::endl;
        }
        return 0;
    } catch (const ContentBuilder::RecipeError& e) {
        // RecipeError is itself a std::exception, so its handler has to stand before the general
        // one; the other way round, content errors would end with code 2.
        std::cerr << "content error: " << e.what() << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "content builder failed: " << e.what() << std::endl;
        return 2;
    }
}
