#pragma once
// The item editor's logic: one entry of the shown preset (a group header or an item) at a
// time, filled from the document, checked, and handed to the host to apply. One method per
// event of the window; the window itself is an ItemEditorView.
//
// Keys: while the recording box of a slot has the focus, each key message goes to keyEvent;
// the box shows the readable form and the argument box the notation. A typed notation is
// checked by the bar's own parser, and "确定" refuses a notation the bar could not send.
// Keys are recorded while the box has the focus, Enter and Backspace too (a painter may
// want {ENTER}); a new focus, or a click on the box, starts afresh, and "清除" empties it.
//
// Nothing typed is dropped without a word: leaving the editor with changes not saved asks
// "保存 / 不保存 / 取消", and an entry made for the editor is taken back when it is left
// without saving, so a cancelled new entry leaves no trace in the preset.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editing/item_editor_ports.hpp"
#include "core/platform/dialogs.hpp"
#include "core/platform/file_system.hpp"

namespace tolvane::editing {

class ItemEditorModel final : public ItemEditorEvents {
public:
    ItemEditorModel(ItemEditorView& view, ItemEditorHost& host, platform::FileSystem& files,
                    platform::Dialogs& dialogs);
    ItemEditorModel(const ItemEditorModel&) = delete;
    ItemEditorModel& operator=(const ItemEditorModel&) = delete;

    // Shows the window on the entry; an open window switches to it, and a window open on
    // the entry only comes to the front. newEntry: the entry was made for this editor, and
    // goes again unless it is saved. False, with nothing shown, when there is no such entry.
    bool open(const EntryPlace& place, bool newEntry = false);
    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] const EntryPlace& place() const { return place_; }
    // Whether the window is open on an entry made for it and not yet saved.
    [[nodiscard]] bool onNewEntry() const { return open_ && newEntry_; }
    // Whether the window holds what is not saved: a control changed since opening, or a new
    // entry not yet confirmed.
    [[nodiscard]] bool hasUnsavedChanges() const;
    // Closes the window, first asking when it holds changes not saved: "保存" saves as
    // "确定" does (a refusal keeps the window open and says why), "不保存" drops them (and a
    // new entry), "取消" keeps the window open. True when the window is closed now.
    bool leave();
    // Closes the window without touching the document, which was read anew: the entry's
    // place may now hold another.
    void drop();

    // The window's events.
    void recordingStarted(ActionSlot slot) override;
    void clearKeysClicked(ActionSlot slot) override;
    // Says at once when another entry of the list has the name "确定" would refuse.
    void captionChanged(std::u16string_view caption) override;
    void keyEvent(ActionSlot slot, RecordedKeyEvent event) override;
    void argumentChanged(ActionSlot slot, const ActionDraft& draft) override;
    // For Program and File the slot's argument box gets the choice; an icon or a sound shows
    // under the name it will have in the preset's folder, and is copied there by "确定".
    void chooseClicked(FileChoice choice, ActionSlot slot) override;
    // Applies the input and closes; a refusal keeps the window open and says why.
    void okClicked(const ItemEditorInput& input) override;
    // Asks, then removes the entry and closes.
    void deleteClicked() override;
    // The entry moves at once and the editor stays on it.
    void moveClicked(MoveDirection direction) override;
    void cancelClicked() override;
    void closing() override;

private:
    // The recording box of a keys action shows the keys its notation sends.
    void showKeysOf(ActionSlot slot, const ActionDraft& draft);
    // What "确定" would refuse in the draft; empty when it can be written.
    static std::u16string draftProblem(const ActionDraft& draft);
    // True when the edit was saved; otherwise says why in the window (or reloads the file
    // and closes, when the user wants the other program's version).
    bool settled(const EditReport& report);
    // The chosen icon or sound copied into the preset, as the fields name it; false, with
    // the problem shown, when it cannot be.
    bool copyChosen(bool icon, std::u16string& stored);
    // The line under the preview for the picture at the path.
    std::u16string iconNoteFor(std::u16string_view path) const;
    void closeWindow();

    ItemEditorView& view_;
    ItemEditorHost& host_;
    platform::FileSystem& files_;
    platform::Dialogs& dialogs_;
    bool open_ = false;
    bool newEntry_ = false;
    EntryPlace place_;
    ItemEditorInput shownInput_;  // what the controls held at opening
    struct ChosenFile {
        std::u16string source;  // where the user chose it
        std::u16string stored;  // the name it will have in the preset
    };
    std::optional<ChosenFile> chosen_[2];         // the icon and the sound, not yet copied
    std::u16string shownCaption_;                 // the name as the document held it at opening
    std::vector<RecordedKeyEvent> recording_[2];  // one per slot
};

}  // namespace tolvane::editing
