#pragma once
// Reading back what the file logger wrote: the files of a folder and their entries.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace OzaUtils::test {

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An entry is its first line, its stack lines and an empty line.
inline std::vector<std::string> entriesOf(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\n\n", start)) != std::string::npos; start = end + 2)
        entries.push_back(text.substr(start, end - start));
    if (start < text.size()) entries.push_back(text.substr(start));
    return entries;
}

inline std::string firstLine(const std::string& entry) { return entry.substr(0, entry.find('\n')); }

inline std::vector<std::filesystem::path> logFiles(const std::filesystem::path& folder, const std::string& kind) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (name.find(kind) != std::string::npos && name.ends_with(".log")) files.push_back(item.path());
    }
    return files;
}

} // namespace OzaUtils::test
