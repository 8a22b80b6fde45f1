// Helper for PreferenceStoreTest: opens the store given as its argument, reports
// "ready <counter>", then saves counter n+1, n+2, ... with matching values as fast as it
// can, reporting "saved <n>" after each save, until it is killed.

#include "engine/platform/PreferenceStore.h"

#include "PreferenceStoreWriterValues.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n", argv[0]);
        return 2;
    }
    engine::PreferenceStore store(argv[1]);
    int n = store.getInt("counter", 0);
    std::printf("ready %d\n", n);
    std::fflush(stdout);
    for (;;) {
        ++n;
        store.setInt("counter", n);
        store.setString("text", engine::test::writerText(n));
        store.setFloat("half", engine::test::writerFloat(n));
        if (n % 2 == 0) store.deleteKey("odd");
        else store.setInt("odd", n);
        if (!store.save()) return 1;
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
