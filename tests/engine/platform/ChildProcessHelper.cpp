// Helper for the child-process tests.
//   helper args A B ...  prints each argument on a line of its own, exits 0
//   helper lines N CODE  prints "line 1" ... "line N", exits with CODE
//   helper mixed         prints "crlf\r\n", "" (an empty line) and "tail" without a newline, exits 0
//   helper wait          prints "ready", then waits to be killed
// Started under the name "xdg-open" it stands in for the desktop opener: it writes its
// argument count and arguments to the file $FAKE_OPENER_LOG and exits with $FAKE_OPENER_EXIT.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    std::string name = argv[0];
    if (name.size() >= 8 && name.compare(name.size() - 8, 8, "xdg-open") == 0) {
        const char* logPath = std::getenv("FAKE_OPENER_LOG");
        if (FILE* log = logPath ? std::fopen(logPath, "w") : nullptr) {
            std::fprintf(log, "%d\n", argc - 1);
            for (int i = 1; i < argc; ++i) std::fprintf(log, "%s\n", argv[i]);
            std::fclose(log);
        }
        const char* code = std::getenv("FAKE_OPENER_EXIT");
        return code ? std::atoi(code) : 0;
    }
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "args") {
        for (int i = 2; i < argc; ++i) std::printf("%s\n", argv[i]);
        return 0;
    }
    if (mode == "lines" && argc == 4) {
        int n = std::atoi(argv[2]);
        for (int i = 1; i <= n; ++i) std::printf("line %d\n", i);
        return std::atoi(argv[3]);
    }
    if (mode == "mixed") {
        std::printf("crlf\r\n\ntail");
        return 0;
    }
    if (mode == "wait") {
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) pause();
    }
    std::fprintf(stderr, "unknown mode\n");
    return 64;
}
