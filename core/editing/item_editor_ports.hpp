#pragma once
// The item editor as its logic sees it: the window (ItemEditorView) and the edit mode
// that applies, saves and shows what the user settles on (ItemEditorHost).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/editing/action_choice.hpp"
#include "core/editing/document_editor.hpp"
#include "core/editing/edit_result.hpp"
#include "core/editing/entry_fields.hpp"
#include "core/editing/key_recording.hpp"

namespace tolvane::editing {

// A group header or an item, by its place in the document.
struct EntryPlace {
    std::int32_t group = 0;
    std::optional<std::int32_t> item;  // nothing for the group header itself

    [[nodiscard]] bool isGroup() const { return !item.has_value(); }
    bool operator==(const EntryPlace&) const = default;
};

// The two actions of an entry.
enum class ActionSlot { Click, RightClick };

// What the choosers pick.
enum class FileChoice {
    Icon,     // an image for the entry; copied into the preset's icons folder
    Sound,    // a sound for the entry; copied into the preset's sounds folder
    Program,  // a program for "run"; "./" when it lies in the program folder
    File,     // a document for "web"
};

// What the window shows when it opens on an entry.
struct ItemEditorContent {
    bool isGroup = false;
    std::u16string caption;
    std::u16string tip;
    std::u16string icon;         // as the document holds it, relative to the preset folder
    std::u16string iconPreview;  // the icon's full path; empty when there is no such file
    int iconSide = 0;            // the side the bar draws icons at, in 96-DPI pixels; 0: unknown
    std::u16string sound;
    ActionDraft click;
    ActionDraft rclick;
    bool canMoveUp = false;
    bool canMoveDown = false;
    std::u16string iconNote;  // the line under the preview; empty for none

    bool operator==(const ItemEditorContent&) const = default;
};

// What the window holds when the user presses "确定".
struct ItemEditorInput {
    std::u16string caption;
    std::u16string tip;
    std::u16string icon;
    std::u16string sound;
    ActionDraft click;
    ActionDraft rclick;

    bool operator==(const ItemEditorInput&) const = default;
};

class ItemEditorView {
public:
    ItemEditorView() = default;
    ItemEditorView(const ItemEditorView&) = delete;
    ItemEditorView& operator=(const ItemEditorView&) = delete;
    virtual ~ItemEditorView() = default;

    // Makes the window when there is none, fills every control and shows it in front.
    virtual void show(const ItemEditorContent& content) = 0;
    // The icon box, the preview (of the file at previewPath) and the note under the preview.
    virtual void setIcon(std::u16string_view icon, std::u16string_view previewPath, std::u16string_view note) = 0;
    virtual void setSound(std::u16string_view sound) = 0;
    // The argument box of the slot (the key notation, command line, file or address).
    virtual void setArgument(ActionSlot slot, std::u16string_view text) = 0;
    // The recording box of the slot shows the keys in their readable form.
    virtual void setRecordedKeys(ActionSlot slot, std::u16string_view readable) = 0;
    // The line under the slot's boxes; the empty text clears it.
    virtual void showActionProblem(ActionSlot slot, std::u16string_view text) = 0;
    // The window's own problem line; the empty text clears it.
    virtual void showProblem(std::u16string_view text) = 0;
    // The line under the name box; the empty text clears it.
    virtual void showNameProblem(std::u16string_view text) = 0;
    virtual void setMoveEnabled(bool up, bool down) = 0;
    // A question with "是" and "否", owned by the window; true for "是".
    [[nodiscard]] virtual bool askYesNo(std::u16string_view question) = 0;
    // The system's file chooser, starting in the folder; nothing when cancelled.
    [[nodiscard]] virtual std::optional<std::u16string> chooseFile(FileChoice choice,
                                                                   std::u16string_view startFolder) = 0;
    virtual void bringToFront() = 0;
    // Closes the window; it reports its closing like any other.
    virtual void close() = 0;
    // What the controls hold now, as "确定" reports it.
    [[nodiscard]] virtual ItemEditorInput input() const = 0;
};

// What the window reports, one method per event; implemented by ItemEditorModel.
class ItemEditorEvents {
public:
    ItemEditorEvents() = default;
    ItemEditorEvents(const ItemEditorEvents&) = delete;
    ItemEditorEvents& operator=(const ItemEditorEvents&) = delete;
    virtual ~ItemEditorEvents() = default;

    // The recording box of the slot got the focus, or was clicked while it had it: a new
    // recording starts.
    virtual void recordingStarted(ActionSlot slot) = 0;
    // The slot's "清除" beside its recording box: the keys are emptied.
    virtual void clearKeysClicked(ActionSlot slot) = 0;
    // The user typed in the name box.
    virtual void captionChanged(std::u16string_view caption) = 0;
    // A key went down or up while the slot's recording box had the focus (the box takes
    // every key, Tab and Escape too, so Alt and F10 never reach the menu bar).
    virtual void keyEvent(ActionSlot slot, RecordedKeyEvent event) = 0;
    // The user typed in the slot's argument box, or chose another kind in its list.
    virtual void argumentChanged(ActionSlot slot, const ActionDraft& draft) = 0;
    // A chooser's button ("浏览…"); the slot matters for Program and File.
    virtual void chooseClicked(FileChoice choice, ActionSlot slot) = 0;
    // "确定" with what the controls hold.
    virtual void okClicked(const ItemEditorInput& input) = 0;
    // "删除": the model asks the user first.
    virtual void deleteClicked() = 0;
    // "上移" and "下移".
    virtual void moveClicked(MoveDirection direction) = 0;
    // "取消" (Escape and the close button close the window, which reports closing).
    virtual void cancelClicked() = 0;
    // The window is closing, whatever the reason.
    virtual void closing() = 0;
};

// What became of an edit the editor asked for.
enum class EditOutcome {
    Saved,        // applied, written to the preset file and shown on the bar
    Refused,      // the editing rules refused it; the document is unchanged (see the reason)
    FileChanged,  // another program changed the preset file since it was read: nothing applied
    WriteFailed,  // the file could not be written: the change was taken back
    NoDocument,   // the preset the entry belonged to is no longer shown
};

struct EditReport {
    EditOutcome outcome = EditOutcome::Saved;
    EditResult reason = EditResult::Done;  // why the rules refused
};

// Implemented by the bar's edit mode.
class ItemEditorHost {
public:
    ItemEditorHost() = default;
    ItemEditorHost(const ItemEditorHost&) = delete;
    ItemEditorHost& operator=(const ItemEditorHost&) = delete;
    virtual ~ItemEditorHost() = default;

    // The entry's fields in the shown document; nothing when there is no such entry.
    [[nodiscard]] virtual std::optional<EntryFields> entryFields(const EntryPlace& place) const = 0;
    // Whether the entry can go one place up or down within its list.
    [[nodiscard]] virtual bool canMove(const EntryPlace& place, MoveDirection direction) const = 0;
    // The shown preset's folder (icons and sounds are named relative to it) and the
    // program folder ("./" in a "run" command), both without a trailing backslash.
    [[nodiscard]] virtual std::u16string presetFolder() const = 0;
    [[nodiscard]] virtual std::u16string programFolder() const = 0;
    // The side the bar draws the shown preset's icons at, in 96-DPI pixels, so the preview
    // shows an icon as the bar will.
    [[nodiscard]] virtual int iconSide() const = 0;

    virtual EditReport change(const EntryPlace& place, const EntryFields& fields) = 0;
    virtual EditReport remove(const EntryPlace& place) = 0;
    // On success the place names the entry where it went.
    virtual EditReport move(EntryPlace& place, MoveDirection direction) = 0;
    // Reads the preset file again, dropping nothing but what the editor had not applied.
    virtual void reloadFromFile() = 0;
    // The editor window has closed.
    virtual void editorClosed() = 0;
    // Whether another entry of the place's list already has the name.
    [[nodiscard]] virtual bool nameTaken(const EntryPlace& place, std::u16string_view caption) const = 0;
    // Takes back the entry just made at the place: the editor opened on it was left without
    // saving.
    virtual EditReport discardNew(const EntryPlace& place) = 0;
};

}  // namespace tolvane::editing
