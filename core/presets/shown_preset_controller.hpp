#pragma once
// The preset document the bar shows (ActiveConfig): loading it and building the bar
// from it, its fonts, saving it back to the file it came from, and taking up edits
// that other programs make to that file.
//
// A load commits nothing until the document was read, parsed and found enabled: a
// failed load leaves the shown document, its names, the menu and the size limits as
// they were. A failure is reported once (not again until the file or the request
// changes, and never over another open dialog), and the same failed request is not
// read again while its file stays the same, however often the tracker asks.
//
// Saves go to the file the shown document was read from, only when the document
// changed, never over an edit made by another program, and atomically (the file
// system replaces the whole file or leaves it intact).
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/json/json_document.hpp"
#include "core/menu/menu_images.hpp"
#include "core/menu/rollup_menu.hpp"
#include "core/platform/bar_window_port.hpp"
#include "core/platform/dialogs.hpp"
#include "core/platform/file_system.hpp"
#include "core/platform/timers.hpp"
#include "core/presets/load_failure.hpp"
#include "core/presets/menu_building.hpp"
#include "core/presets/preset_document_store.hpp"
#include "core/presets/preset_loading.hpp"
#include "core/presets/shown_preset.hpp"

namespace tolvane::presets {

// Writes the shown preset a moment after its last change.
inline constexpr platform::TimerName kDeferredSaveTimer{"deferred save"};

struct PresetPorts {
    platform::FileSystem& files;
    platform::Timers& timers;  // the deferred save runs on kDeferredSaveTimer
    platform::BarWindowPort& bar;
    platform::Dialogs& dialogs;
    menu::RollupMenu& menu;
    menu::MenuImages& images;
};

class ShownPresetController final : public PresetLoading, public BarGeometryStore, public PresetDocumentStore {
public:
    // How long after the last change of the bar's size the document is saved.
    static constexpr std::chrono::milliseconds kSaveDelay{1000};

    // shown: the process-wide value of the shown preset, kept up to date here; listener
    // hears of every document shown. programDirectory: the folder that holds preset\ (no
    // trailing backslash).
    ShownPresetController(PresetPorts ports, ShownPreset& shown, std::u16string programDirectory,
                          ShownPresetListener& listener);
    ~ShownPresetController() override;

    // Reads preset\NAME\CONFIG.json (an empty config name means "config"), makes it the
    // shown document, rebuilds the menu and the bar's opacity, and tells the listener
    // (whose placement gives the bar the document's limits, size and position).
    // True when the document was read and the bar rebuilt.
    [[nodiscard]] bool loadPreset(std::u16string_view presetName, std::u16string_view ownerApp,
                                  std::u16string_view configName) override;
    // Reads the document and makes it the shown one, without rebuilding the menu (the
    // "reload config" menu item); the listener is told. True when it was read.
    [[nodiscard]] bool readPresetConfig(std::u16string_view presetName, std::u16string_view configName);

    // Loads the shown document again from its file and rebuilds the bar from it (the
    // "reload config" menu item); with none shown, the document the bar last tried to
    // show. The user asked: a failure is reported again, even for a file that did not
    // change since. True when it was read.
    [[nodiscard]] bool reloadShown();
    // The preset of the shown document, or with none shown the one the bar last tried to
    // show (a broken default at start-up); empty when no load was asked for yet.
    [[nodiscard]] const std::u16string& wantedPreset() const;

    // Takes up an edit of the shown document's file by another program: once the file
    // has stayed the same over two calls in a row, it is loaded again, as any load is. A
    // broken edit keeps the shown document and is reported once.
    void reloadIfEdited();

    // The shown document; empty before the first successful load. Others may change it
    // (and may replace it by another handle); saveActiveConfig writes what it holds then.
    [[nodiscard]] json::JsonDocument& activeConfig() { return active_; }
    [[nodiscard]] const json::JsonDocument& activeConfig() const { return active_; }
    // The application the shown document was loaded for; empty when none.
    [[nodiscard]] const std::u16string& ownerApp() const { return shown_.ownerApp; }
    // The file the shown document was read from; empty before the first successful load.
    [[nodiscard]] const std::u16string& shownPath() const { return shownPath_; }

    // Builds the menu again from the shown document at the bar's resolution now.
    void rebuildMenu();
    // Gives the bar the document's opacity.
    void applyOpacity();
    // Gives the menu the font and colour stored under `menusFont` or `itemsFont`.
    void applyFont(std::u16string_view key);
    // Lets the user choose the font under the key, starting from the document's; the
    // choice is stored (all seven members), applied and saved. Cancelling changes nothing.
    void changeFont(std::u16string_view key);

    // Writes the shown document to its file when it changed since it was read or last
    // saved. False when it could not be written (the next save tries again), when no
    // document is shown, or when another program changed the file since (its edit wins).
    [[nodiscard]] bool saveActiveConfig();
    // Whether the shown document's file is still as it was last read or written here: false
    // when another program changed or removed it since (or no document is shown).
    [[nodiscard]] bool shownFileUnchanged();
    // The shown document's file as it was last read or written here.
    [[nodiscard]] const std::string& shownFileBytes() const { return knownBytes_; }
    // Puts bytes (an earlier form of the shown document's file) in place of the file, unless
    // another program changed it since, and loads the document from them as any load does.
    // False when the file was left as it was.
    [[nodiscard]] bool restoreShownFile(const std::string& bytes);
    // Stores the bar's size as window.w and window.h (and a position as window.x and
    // window.y) and saves a moment later; more changes within kSaveDelay push the save
    // back, so they give one write.
    void storeBarGeometry(StoredSize size, std::optional<platform::Point> position) override;
    // One member into a preset file. For the shown document's file the member goes into
    // the shown document, which is saved at once with any change still waiting (a failed
    // write keeps the change for the next save); another preset's file is read, changed
    // and written whole, in the form the bar saves.
    [[nodiscard]] bool storeInt(std::u16string_view path, std::u16string_view key, int value) override;
    [[nodiscard]] bool storeBool(std::u16string_view path, std::u16string_view key, bool value) override;
    // True while a deferred save waits.
    [[nodiscard]] bool savePending() const;
    // Runs a waiting deferred save now (before the program ends).
    void flushPendingSave();

private:
    struct Request {
        std::u16string preset;
        std::u16string ownerApp;
        std::u16string config;
        friend auto operator<=>(const Request&, const Request&) = default;
    };
    struct ReadDocument;
    struct FailedLoad {
        std::optional<platform::FileStamp> stamp;  // the file as it was when the load failed
        std::u16string message;                    // empty: nothing to report
        bool reported = false;
    };
    enum class Commit { DocumentOnly, Rebuild };

    bool load(Request request, Commit commit);
    [[nodiscard]] bool failedBefore(const Request& request, const std::u16string& path);
    [[nodiscard]] ReadDocument readDocument(const std::u16string& path, bool enabledOnly) const;
    void recordFailure(const Request& request, const ReadDocument& read);
    void reportFailure(const Request& request);
    void commitDocument(Request request, std::u16string path, ReadDocument&& read);
    [[nodiscard]] bool fileStillAsKnown();
    [[nodiscard]] const std::string& savedForm();
    template <typename SetMember>
    [[nodiscard]] bool storeMember(std::u16string_view path, std::u16string_view key, SetMember setMember);

    PresetPorts ports_;
    ShownPreset& shown_;
    std::u16string programDirectory_;
    ShownPresetListener& listener_;

    json::JsonDocument active_;
    std::u16string shownPath_;
    std::optional<Request> wanted_;                  // the last document the bar was asked to show, shown or not
    std::optional<platform::FileStamp> shownStamp_;  // the file as last read or written here
    std::string knownBytes_;                         // its bytes then
    std::optional<std::string> savedForm_;           // the document's file form then; made at the first save
    std::optional<platform::FileStamp> seenEdit_;    // another program's edit, taken when seen again
    unsigned loads_ = 0;                             // counts the documents shown

    std::map<Request, FailedLoad> failures_;
    MenuBuilder menus_;  // remembers each document's open group while the program runs
};

}  // namespace tolvane::presets
