#pragma once
// Reading "--name value" pairs from the command line of the test programs.
#include <cstring>

// The value after the named option, or nullptr when the option is not given.
inline const char* OptionValue(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}
