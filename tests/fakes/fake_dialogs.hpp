#pragma once
// Message boxes and the font dialog as tests need them: every message recorded, a
// dialog that can be made to look open, and a font dialog that answers as told.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/dialogs.hpp"

namespace tolvane::fakes {

class FakeDialogs final : public platform::Dialogs {
public:
    struct Message {
        std::u16string text;
        std::u16string caption;
        platform::MessageKind kind = platform::MessageKind::Information;
    };
    std::vector<Message> messages;
    bool otherDialogOpen = false;                         // a dialog the test pretends is open
    std::vector<platform::FontChoice> fontDialogsOpened;  // the initial choice of each
    std::optional<platform::FontChoice> fontAnswer;       // nothing: the user cancels
    std::function<void()> whileOpen;                      // runs while a message or the font dialog shows
    std::vector<std::u16string> questions;                // the text of each question asked
    bool yesAnswer = false;                               // what the user answers them

    void showMessage(std::u16string_view text, std::u16string_view caption, platform::MessageKind kind) override {
        messages.push_back({std::u16string(text), std::u16string(caption), kind});
        runWhileOpen();
    }
    bool askYesNo(std::u16string_view text, std::u16string_view) override {
        questions.emplace_back(text);
        runWhileOpen();
        return yesAnswer;
    }
    std::deque<platform::SaveAnswer> saveAnswers;  // for askSaveChanges; "取消" when empty
    platform::SaveAnswer askSaveChanges(std::u16string_view text, std::u16string_view) override {
        questions.emplace_back(text);
        runWhileOpen();
        if (saveAnswers.empty()) return platform::SaveAnswer::Cancel;
        const platform::SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool modalOpen() const override { return otherDialogOpen || open_ > 0; }
    std::optional<platform::FontChoice> chooseFont(const platform::FontChoice& initial) override {
        fontDialogsOpened.push_back(initial);
        runWhileOpen();
        return fontAnswer;
    }

private:
    void runWhileOpen() {
        ++open_;
        if (whileOpen) whileOpen();
        --open_;
    }
    int open_ = 0;
};

}  // namespace tolvane::fakes
