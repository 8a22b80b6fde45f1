#pragma once
// Where the application keeps its files. On Linux the folders follow the XDG base and
// user directories; the application identity (organisation and product name, set once at
// start-up) names the application's own sub-folders. Every folder is created when it is
// first asked for. Thread-safe.

#include <filesystem>
#include <string>

namespace engine {

class Paths {
public:
    // Names the application's sub-folders, e.g. ("Oza", "Caiet"). Each name must be a
    // single non-empty folder name; anything else throws std::invalid_argument.
    static void setIdentity(const std::string& organisation, const std::string& product);

    // Puts every folder under `root` (root/persistent, root/documents, root/appdata,
    // root/temp, root/content), whatever the environment says; no identity is needed.
    // Tests use it so nothing touches the user's home. An empty path removes the override.
    static void setRootOverride(const std::filesystem::path& root);

    // The application's own persistent data: $XDG_DATA_HOME/<organisation>/<product>
    // (default ~/.local/share/...). Throws std::logic_error when no identity was set.
    static std::filesystem::path persistentData();

    // The user's documents folder: XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs,
    // else from the environment, else ~/Documents (the order xdg-user-dir uses).
    static std::filesystem::path documents();

    // The user's application-data folder ($XDG_CONFIG_HOME, default ~/.config), shared by
    // all applications like the Windows roaming AppData folder.
    static std::filesystem::path applicationData();

    // The application's temporary folder: <system temporary folder>/<organisation>/<product>.
    // Throws std::logic_error when no identity was set.
    static std::filesystem::path temporary();

    // The application's read-only data (the content root). Default: the folder "content"
    // next to the executable; not created, since the application only reads it.
    static std::filesystem::path contentRoot();
    static void setContentRoot(const std::filesystem::path& folder);
};

} // namespace engine
