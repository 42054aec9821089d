/*
 * Hands the arguments to kvRunApplication and returns its result as exit code.
 */
#include "kvstartup.h"

int main(int argc, char* argv[])
{
    return kvRunApplication(argc, argv);
}
