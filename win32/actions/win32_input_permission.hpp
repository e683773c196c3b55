#pragma once
// Whether keys can reach a process: the system drops input sent to a process of a
// higher integrity level than the sender's (an elevated one while we are not).
#include "core/actions/action_ports.hpp"

namespace tolvane::win32 {

class Win32InputPermission final : public actions::InputPermission {
public:
    // A process whose token we may not read counts as above us; one we cannot open at all does not.
    bool runsElevatedAboveUs(platform::ProcessId pid) const override;
};

}  // namespace tolvane::win32
