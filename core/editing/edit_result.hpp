#pragma once
// What an editing step reports: done, or why the document was left as it was.
#include <string_view>

namespace tolvane::editing {

enum class EditResult {
    Done,
    NoSuchGroup,    // no group at that place
    NoSuchItem,     // no item at that place in the group
    NameTaken,      // another member of the same list has the name
    BadName,        // empty, or holding a character a member name cannot keep
    AtEdge,         // a move past the first or last place of its list
    NotAnObject,    // the value that would change is not an object, so the editor keeps out
    NothingToUndo,  // no earlier document is kept
    StorageFailed,  // the engine ran out of storage; the document is as before the step
};

// A short English description for the log.
std::string_view describeEditResult(EditResult result);

}  // namespace tolvane::editing
