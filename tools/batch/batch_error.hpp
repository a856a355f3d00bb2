#pragma once
#include <stdexcept>
#include <string>

namespace tav::batch {

// The exit statuses of the tool.
enum class Status : int {
    ok = 0,
    usage = 1,        // the command line is wrong
    bad_input = 2,    // an input cannot be read or is not a usable picture or list
    write_failed = 3  // the output could not be written
};

// Ends a command: main prints the message on stderr and exits with the status. Commands throw it
// before they write anything, or when the write itself failed.
class BatchError : public std::runtime_error {
public:
    BatchError(Status status, const std::string& message) : std::runtime_error(message), status_(status) {}
    Status status() const { return status_; }

private:
    Status status_;
};

}  // namespace tav::batch
