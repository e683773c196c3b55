#pragma once
// The bar's item editor: one entry's name, tip, icon, sound and its two actions, with
// buttons to move, delete, confirm or cancel. Owned by the bar, not modal. The logic
// lives in editing::ItemEditorModel; this window only shows and reports.
#include <windows.h>

#include <optional>
#include <string>

#include "core/editing/item_editor_ports.hpp"
#include "win32/base/dialog_window.hpp"
#include "win32/item_editor/icon_preview.hpp"
#include "win32/item_editor/key_record_box.hpp"

namespace tolvane::win32 {

inline constexpr wchar_t kItemEditorWindowClass[] = L"TolvaneItemEditorWindow";
inline constexpr wchar_t kItemEditorItemTitle[] = L"编辑项目";
inline constexpr wchar_t kItemEditorGroupTitle[] = L"编辑分组";
inline constexpr wchar_t kKeyRecordHint[] = L"在此按下按键";
inline constexpr wchar_t kClearKeysCaption[] = L"清除";

// Control ids, for the window and for tests that look children up.
enum ItemEditorControlId : int {
    CaptionLabel = 101,
    CaptionBox,
    TipLabel,
    TipBox,
    IconLabel,
    IconBox,
    IconBrowseButton,
    IconPreviewImage,
    SoundLabel,
    SoundBox,
    SoundBrowseButton,
    EditorProblemLine,
    MoveUpButton,
    MoveDownButton,
    DeleteButton,
    ConfirmButton,
    CancelButton,
    NameProblemLine,
    IconNoteLine,
};

// The controls of an action slot; the id is the slot's base plus one of these.
enum class SlotControl : int {
    Group,
    ChoiceLabel,
    ChoiceList,
    RecordLabel,
    RecordBox,
    ArgumentLabel,
    ArgumentBox,
    BrowseButton,
    PidButton,
    ProblemLine,
    ClearKeysButton,
};

[[nodiscard]] constexpr int slotControlId(editing::ActionSlot slot, SlotControl control) {
    return (slot == editing::ActionSlot::Click ? 200 : 300) + static_cast<int>(control);
}

class ItemEditorWindow final : public editing::ItemEditorView,
                               public DialogWindow<ItemEditorWindow>,
                               private KeyRecordListener {
public:
    // The window stands above owner (the bar) and goes with it.
    ItemEditorWindow(HWND owner, HINSTANCE instance) noexcept : DialogWindow(owner), instance_(instance) {}
    ~ItemEditorWindow();

    // Events go to these from now on.
    void bind(editing::ItemEditorEvents& events) noexcept { events_ = &events; }

    void show(const editing::ItemEditorContent& content) override;
    void setIcon(std::u16string_view icon, std::u16string_view previewPath, std::u16string_view note) override;
    void setSound(std::u16string_view sound) override;
    void setArgument(editing::ActionSlot slot, std::u16string_view text) override;
    void setRecordedKeys(editing::ActionSlot slot, std::u16string_view readable) override;
    void showActionProblem(editing::ActionSlot slot, std::u16string_view text) override;
    void showProblem(std::u16string_view text) override;
    void showNameProblem(std::u16string_view text) override;
    void setMoveEnabled(bool up, bool down) override;
    [[nodiscard]] bool askYesNo(std::u16string_view question) override;
    [[nodiscard]] std::optional<std::u16string> chooseFile(editing::FileChoice choice,
                                                           std::u16string_view startFolder) override;
    void bringToFront() override { DialogWindow::bringToFront(); }
    void close() override { DialogWindow::close(); }

    [[nodiscard]] editing::ItemEditorInput input() const override;
    // Whether the icon preview holds a picture.
    [[nodiscard]] bool previewShown() const noexcept { return preview_.shown(); }

    // Client area the controls need, at 96 dots per inch.
    static constexpr int kClientWidth = 460;
    static constexpr int kClientHeight = 442;

private:
    friend class DialogWindow<ItemEditorWindow>;
    [[nodiscard]] bool create();
    std::optional<LRESULT> onDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onDpiChanged(int dpi);
    void onDestroying();
    void onCommand(int id, int code);
    [[nodiscard]] std::optional<LRESULT> onColors(UINT message, WPARAM wParam, LPARAM lParam);
    void onDrawItem(const DRAWITEMSTRUCT& item);
    void fillSlot(editing::ActionSlot slot, const editing::ActionDraft& draft);
    void showSlotControls(editing::ActionSlot slot);
    void placeArgumentRow(editing::ActionSlot slot);
    void reportArgument(editing::ActionSlot slot);
    void insertPid(editing::ActionSlot slot);
    void loadPreview(std::u16string_view path);
    void setText(int id, std::u16string_view text);
    [[nodiscard]] HWND control(int id) const noexcept { return controls_.control(id); }
    [[nodiscard]] HWND slotControl(editing::ActionSlot slot, SlotControl which) const noexcept {
        return controls_.control(slotControlId(slot, which));
    }
    [[nodiscard]] editing::ActionChoice choiceOf(editing::ActionSlot slot) const;
    [[nodiscard]] editing::ActionDraft draftOf(editing::ActionSlot slot) const;
    [[nodiscard]] std::optional<editing::ActionSlot> slotOfRecordBox(HWND box) const noexcept;

    void recordingStarted(HWND box) override;
    void keyRecorded(HWND box, editing::RecordedKeyEvent event) override;

    HINSTANCE instance_;
    editing::ItemEditorEvents* events_ = nullptr;
    KeyRecordBox recordBoxes_[2];  // one per slot, Click first
    IconPreview preview_;
    int iconSide_ = 0;      // the bar's icon side in 96-DPI pixels; 0: unknown
    bool writing_ = false;  // the window fills its own boxes: no change to report
};

}  // namespace tolvane::win32
