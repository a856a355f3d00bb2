#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "common/paths.hpp"

namespace tav {

// The command line as one path: a leading double quote is dropped and the next one ends it.
std::string strip_command_line(std::string_view command_line);

enum class CommandLineKind { none, standard_picture, layer_list, headerless };
CommandLineKind classify_command_line(std::string_view path);

struct DataFolderInputs {
    std::string start_folder;       // the current directory, ending with '/'
    std::string profile_data_path;  // "PATH"/"datapath", maybe empty
    std::string user_data_folder;   // $XDG_DATA_HOME/tav0/data/
    std::function<bool(const std::string&)> file_exists;
};

struct DataFolderChoice {
    std::string used;  // data_path for this run
    // What the profile keeps: the folder chosen, even when it lacked the data at this start and
    // `used` fell back, so that the fallback of one run never replaces the user's choice.
    std::string kept;
};

// The start folder when it holds "Zara1.tn1", else the profile's path, else the start folder.
// A choice without "Zara1.tn1" falls back to the user data folder, which holds the built-in set.
DataFolderChoice decide_data_path(const DataFolderInputs& in);

// "PATH"/"workpath" when set, else the start folder.
std::string decide_work_path(std::string_view profile_work_path, std::string_view start_folder);

}  // namespace tav
