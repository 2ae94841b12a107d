/*
 * Puts the text and a picture of the screen into one folder under the data folder, then opens that
 * folder. The steps run in a fixed order: name check, data folder, share folder, text, picture.
 * Each of them can end the share with a warning, so the folder opens only after the capture has
 * been accepted.
 */
#include "game/services/share/ShareSheet.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/capture/ScreenCapture.h"
#include "game/services/DataFolder.h"
#include "game/services/SystemOpener.h"

namespace kestrel {

namespace fs = std::filesystem;

bool ShareSheet::IsPlainImageName(const std::string& name) {
    // The length test comes first so that size() - 4 cannot wrap; a bare ".png" has length 4 and
    // is refused.
    if (name.size() <= 4 || name.size() > 64 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
    if (name.front() == '.' || name.front() == '-') return false;
    // Neither slash passes, so the name cannot lead out of the share folder: "a/b.png" fails at
    // its second character.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

bool ShareSheet::Share(const std::string& imageName, const std::string& text) {
    if (!IsPlainImageName(imageName)) {
        engine::LogWarning("not sharing \"" + imageName + "\": not a plain picture name");
        return false;
    }
    auto data = DataFolder::Find();
    if (!data) {
        engine::LogWarning("not sharing: no data folder is open");
        return false;
    }
    const fs::path folder = fs::absolute(*data / kFolderName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        engine::LogWarning("not sharing: cannot make " + folder.string() + ": " + ec.message());
        return false;
    }
    {
        // The inner block closes the stream, and so flushes the text, before the capture is
        // requested and the folder opened.
        std::ofstream out(folder / kTextName, std::ios::binary | std::ios::trunc);
        out << text << "\n";
        if (!out) {
            engine::LogWarning("not sharing: cannot write " + (folder / kTextName).string());
            return false;
        }
    }
    const fs::path image = folder / imageName;
    if (!engine::ScreenCapture::CaptureScreenshot(image.string())) {
        engine::LogWarning("not sharing a picture: nothing draws the screen");
        return false;
    }
    engine::Log("shared in " + folder.string() + ": " + imageName + ", " + kTextName);
    SystemOpener::OpenFolder(folder);
    return true;
}

}  // namespace kestrel
