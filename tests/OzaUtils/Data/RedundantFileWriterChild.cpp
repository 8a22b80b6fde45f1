// Writes ever newer texts to one file through the redundant file writer until killed;
// after each write it prints the number now stored. Used by the crash-safety test.
//   OzaUtils_redundant_writer <file> <first number>

#include "OzaUtils/Data/RedundantFileWriter.h"
#include "tests/OzaUtils/Data/RedundantWriteContents.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    engine::Log::setStderrEnabled(false);
    engine::Runtime runtime;
    auto* writer = OzaUtils::Data::RedundantFileWriter::getInstance();
    for (int number = std::stoi(argv[2]);; ++number) {
        writer->WriteFile(argv[1], OzaUtils::test::redundantWriteContents(number), true);
        if (!writer->writes().empty()) return 1; // the write did not verify at once
        const std::string line = std::to_string(number) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
}
