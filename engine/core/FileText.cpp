/*
 * Copies the file through a string stream; text is left untouched when opening fails.
 */
#include "engine/core/FileText.h"

#include <fstream>
#include <sstream>

namespace engine {

FileText::Status FileText::Read(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::CannotOpen;
    std::ostringstream buf;
    // An empty file sets failbit on buf, not in, so it still counts as Read.
    buf << in.rdbuf();
    text = std::move(buf).str();
    return in.bad() ? Status::CannotRead : Status::Read;
}

}  // namespace engine
