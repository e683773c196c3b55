#pragma once
// Where the members of a JSON text were written, so that messages about a parsed
// document can point into its file. The document engine keeps values, not places.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::preset {

// One member as written, with the members of its value when that is an object.
struct MemberPlace {
    std::u16string name;               // unescaped as the parser unescapes member names
    std::size_t namePosition = 0;      // UTF-16 index of the name (its opening quote when quoted)
    std::size_t valuePosition = 0;     // UTF-16 index of the value's first unit
    std::vector<MemberPlace> members;  // in written order, repeated names included
};

// Scans a text that the lenient parser accepted and returns a node whose members are
// those of the top-level object (none when the text is not an object). Objects inside
// arrays are not listed. Texts the parser rejects give places up to where they went wrong.
MemberPlace locateMembers(std::u16string_view text, bool decodeUnicode);

// The member the parser keeps for a name: the last one written; nullptr when none is.
const MemberPlace* findMember(const MemberPlace& object, std::u16string_view name);

}  // namespace tolvane::preset
