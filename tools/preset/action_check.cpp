#include "tools/preset/action_check.hpp"

#include <algorithm>

#include "core/settings/text_list.hpp"
#include "core/text/encoding.hpp"
#include "core/text/nearest_name.hpp"
#include "tools/preset/key_check.hpp"
#include "tools/preset/utf8_paths.hpp"

namespace tolvane::preset {
namespace {

using tools::inQuotes;

// The one placeholder "run" replaces, by the followed program's process id.
constexpr std::u16string_view kPlaceholder = u"{pid}";

bool isPlaceholderUnit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Braced words that look like placeholders ("{pdi}", "{PID}", "{hwnd}"), in text order.
std::vector<std::u16string_view> placeholdersIn(std::u16string_view text) {
    std::vector<std::u16string_view> found;
    for (std::size_t open = text.find(u'{'); open != std::u16string_view::npos; open = text.find(u'{', open + 1)) {
        std::size_t close = text.find(u'}', open + 1);
        if (close == std::u16string_view::npos) break;
        std::u16string_view inside = text.substr(open + 1, close - open - 1);
        if (inside.empty() || inside.size() > 16 || !std::all_of(inside.begin(), inside.end(), isPlaceholderUnit))
            continue;
        found.push_back(text.substr(open, close - open + 1));
    }
    return found;
}

void checkRun(std::u16string_view command, std::vector<std::string>& messages) {
    for (std::u16string_view placeholder : placeholdersIn(command)) {
        if (placeholder == kPlaceholder) continue;
        auto near = text::nearestName(placeholder, {kPlaceholder});
        messages.push_back(inQuotes(placeholder) + " is passed on as written: the only placeholder is {pid}, the " +
                           "followed program's process id" + (near ? "; did you mean {pid}?" : ""));
    }
}

}  // namespace

std::vector<std::string> actionMessages(std::u16string_view action) {
    settings::TextList fields = settings::splitList(action, u"||");
    if (fields.empty()) return {};
    const std::u16string& verb = fields[0];
    const std::u16string argument = fields.size() > 1 ? fields[1] : std::u16string();
    static constexpr std::u16string_view kVerbs[] = {u"self", u"key", u"run", u"web", u"window"};
    if (std::find(std::begin(kVerbs), std::end(kVerbs), verb) == std::end(kVerbs)) {
        return {"unknown action " + inQuotes(verb) + "; the actions are self, key, run, web and window"};
    }
    if (fields.size() < 2) return {"the action " + inQuotes(verb) + " needs a value after \"||\""};
    std::vector<std::string> messages;
    if (verb == u"self" && argument != u"exit" && argument != u"mini") {
        messages.push_back("\"self\" does nothing with " + inQuotes(argument) + "; it takes exit or mini");
    } else if (verb == u"window" && argument != u"top" && argument != u"opacity") {
        messages.push_back("\"window\" does nothing with " + inQuotes(argument) + "; it takes top or opacity");
    } else if (verb == u"key") {
        messages = keyMessages(argument);
    } else if (verb == u"run") {
        checkRun(argument, messages);
    } else if (verb == u"web" && argument.find(kPlaceholder) != std::u16string::npos) {
        messages.push_back("\"web\" passes {pid} on as written; only \"run\" replaces it");
    }
    return messages;
}

std::vector<std::string> actionNotes(std::u16string_view action) {
    settings::TextList fields = settings::splitList(action, u"||");
    if (fields.size() < 2 || fields[0] != u"key") return {};
    return keyNotes(fields[1]);
}

}  // namespace tolvane::preset
