#pragma once
// Runs a shell command (the real binary, in tests that start it) and collects
// what it prints; the exit status, -1 when it did not exit normally.
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testkit {

inline int RunCommand(const std::string &command, std::string &output) {
    FILE *pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, n);
    }
    int status = pipe ? pclose(pipe) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testkit
