/*
 * Works out each folder by the same order of precedence: a root override first, then the
 * environment or the user's configuration, then a default. The settings sit in one shared state
 * behind a mutex; the public methods lock it and the helpers do not, so a helper must not call
 * back into a public method. Unless an override is set, the identity has to be given before the
 * persistent or temporary folder is asked for.
 */
#include "engine/platform/Paths.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// An empty member means "not set". The two names are set together, and both paths are stored
// absolute.
struct PathsState {
    std::mutex mutex;
    std::string organisation;
    std::string product;
    fs::path rootOverride;
    fs::path contentRoot;
};

// A function-local static is built on first use, so the state is ready even when another static
// initialiser asks for a folder.
PathsState& state() {
    static PathsState s;
    return s;
}

std::optional<fs::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt; // XDG: relative values are ignored
    return fs::path(value);
}

// Tries HOME, then the user database, then the temporary folder, so callers get a usable base even
// for an account without a home.
fs::path home() {
    if (auto fromEnv = absoluteEnv("HOME")) return *fromEnv;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system states no limit, hence the fixed fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives return code 0 with `found` null, so both are tested. pw_dir
    // points into `buffer`; the returned path copies it before the buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    Log::warning("Paths: no home folder known, using the temporary folder instead");
    return fs::temp_directory_path();
}

fs::path configHome() { return absoluteEnv("XDG_CONFIG_HOME").value_or(home() / ".config"); }

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents" or an absolute path.
std::optional<fs::path> parseUserDir(const std::string& line, const std::string& key) {
    std::string prefix = key + "=\"";
    if (line.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::string value;
    bool closed = false;
    for (std::size_t i = prefix.size(); i < line.size(); ++i) {
        char c = line[i];
        // A backslash makes the next character literal, so \" adds a quote to the value instead of
        // ending it.
        if (c == '\\' && i + 1 < line.size()) {
            value += line[++i];
        } else if (c == '"') {
            closed = true;
            break;
        } else {
            value += c;
        }
    }
    if (!closed) return std::nullopt;
    static const std::string homeVar = "$HOME";
    // "$HOME/Documents" leaves "/Documents"; the slash is dropped before joining, because
    // appending an absolute path would replace the home folder. "$HOME" and "$HOME/" give the home
    // folder itself, while "$HOMEX" leaves "X" and is rejected.
    if (value.compare(0, homeVar.size(), homeVar) == 0) {
        std::string rest = value.substr(homeVar.size());
        if (!rest.empty() && rest[0] != '/') return std::nullopt;
        return rest.size() <= 1 ? home() : home() / rest.substr(1);
    }
    if (!value.empty() && value[0] == '/') return fs::path(value);
    return std::nullopt;
}

// A missing file simply yields no lines, so the result is empty and the caller moves on to its
// next source.
std::optional<fs::path> userDirFromFile(const std::string& key) {
    std::ifstream file(configHome() / "user-dirs.dirs");
    std::optional<fs::path> result;
    for (std::string line; std::getline(file, line);) {
        if (auto dir = parseUserDir(line, key)) result = dir; // the last assignment wins, as in the shell
    }
    return result;
}

void checkFolderName(const std::string& name, const char* what) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        throw std::invalid_argument(std::string("Paths: the ") + what + " must be a single folder name, got \"" +
                                    name + "\"");
}

// Failure is only logged and the path is returned regardless; callers notice when they use the
// folder. A folder that already exists is no error.
fs::path ensureFolder(fs::path folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::error("Paths: could not create the folder " + folder.string() + ": " + ec.message());
    return folder;
}

// Caller holds the lock.
fs::path appSubFolder(const PathsState& s, const fs::path& base) {
    // Testing one name is enough, since setIdentity stores both or neither.
    if (s.organisation.empty())
        throw std::logic_error("Paths: the application identity must be set before its folders are used");
    return base / s.organisation / s.product;
}

// The link names the running binary whatever the working directory is; that directory serves only
// when the link cannot be read.
fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

} // namespace

void Paths::setIdentity(const std::string& organisation, const std::string& product) {
    // Both names are checked before either is stored, so a bad product name leaves the earlier
    // identity intact.
    checkFolderName(organisation, "organisation name");
    checkFolderName(product, "product name");
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.organisation = organisation;
    s.product = product;
}

void Paths::setRootOverride(const fs::path& root) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Resolved now, so a later change of working directory does not move the folders.
    s.rootOverride = root.empty() ? fs::path() : fs::absolute(root);
}

fs::path Paths::persistentData() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.rootOverride.empty()) return ensureFolder(s.rootOverride / "persistent");
    return ensureFolder(appSubFolder(s, absoluteEnv("XDG_DATA_HOME").value_or(home() / ".local" / "share")));
}

fs::path Paths::documents() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.rootOverride.empty()) return ensureFolder(s.rootOverride / "documents");
    auto dir = userDirFromFile("XDG_DOCUMENTS_DIR");
    if (!dir) dir = absoluteEnv("XDG_DOCUMENTS_DIR");
    return ensureFolder(dir.value_or(home() / "Documents"));
}

fs::path Paths::applicationData() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.rootOverride.empty()) return ensureFolder(s.rootOverride / "appdata");
    return ensureFolder(configHome());
}

fs::path Paths::temporary() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.rootOverride.empty()) return ensureFolder(s.rootOverride / "temp");
    std::error_code ec;
    fs::path systemTemp = fs::temp_directory_path(ec);
    // The lookup fails when, for instance, TMPDIR names something that is not a folder.
    if (ec) systemTemp = "/tmp";
    return ensureFolder(appSubFolder(s, systemTemp));
}

fs::path Paths::contentRoot() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // An explicitly set content root wins even over the root override.
    if (!s.contentRoot.empty()) return s.contentRoot;
    if (!s.rootOverride.empty()) return s.rootOverride / "content";
    return executableFolder() / "content";
}

void Paths::setContentRoot(const fs::path& folder) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.contentRoot = folder.empty() ? fs::path() : fs::absolute(folder);
}

} // namespace engine
