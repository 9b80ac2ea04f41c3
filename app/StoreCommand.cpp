#include <cstdio>

#include "app/Commands.h"

namespace sw::app {

int storeCommand(const Options& /*options*/) {
    std::fputs("sitework: this command is not part of this build yet\n", stderr);
    return 1;
}

}  // namespace sw::app
