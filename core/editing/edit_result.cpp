#include "core/editing/edit_result.hpp"

namespace tolvane::editing {

std::string_view describeEditResult(EditResult result) {
    switch (result) {
        case EditResult::Done:
            return "done";
        case EditResult::NoSuchGroup:
            return "no group at that place";
        case EditResult::NoSuchItem:
            return "no item at that place";
        case EditResult::NameTaken:
            return "the name is taken in its list";
        case EditResult::BadName:
            return "the name is empty or holds a zero character";
        case EditResult::AtEdge:
            return "already at the edge of its list";
        case EditResult::NotAnObject:
            return "the value to change is not an object";
        case EditResult::NothingToUndo:
            return "nothing to undo";
        case EditResult::StorageFailed:
            return "out of storage";
    }
    return "unknown result";
}

}  // namespace tolvane::editing
