#include "app/Commands.h"

int main(int argc, char** argv) { return sw::app::runMain(argc, argv); }
