#pragma once
#include <string>

namespace platform::os {

// Where an application keeps its files for this user: the one place that decides where saves go.
class StorageFolder {
public:
    // "<data home>/<company>/<file>/". Separators and control characters in the identity become '_',
    // and "." or ".." gain a leading '_', so the folder never leaves the data home. Raises
    // platform::errors::Error when the user has no data home (see dataHome).
    static std::string forApplication(const std::string& company, const std::string& file);

    // The user's data home, without a trailing '/': XDG_DATA_HOME when it is an absolute path, else
    // "<home>/.local/share" with the first absolute one of HOME and the home directory of the user's
    // account. Empty when there is none: nothing relative is ever used, since it would land the files
    // in whatever folder the program runs in.
    static std::string dataHome(const char* xdgDataHome, const char* home, const std::string& accountHome);
    // dataHome of this process: its environment and its account.
    static std::string currentDataHome();
};

}  // namespace platform::os
