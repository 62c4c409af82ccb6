// Print jobs written as PDF pages with the PDF library's built-in fixed-pitch face.
#include "base/display/printing.h"

#include <hpdf.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/os.h"
#include "base/report.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

// An A4 page in points, with a margin of half an inch all round.
constexpr float page_width = 595.0f;
constexpr float page_height = 842.0f;
constexpr float margin = 36.0f;
// The face's advance is 600 thousandths of its size; a line is 1.15 sizes high.
constexpr float advance_per_size = 0.6f;
constexpr float line_height_per_size = 1.15f;
// Matches the three digits of the number in the file name.
constexpr int most_files_a_day = 999;

struct PDF_ERROR {
    HPDF_STATUS code = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void record_pdf_error(HPDF_STATUS code, HPDF_STATUS detail, void* user)
{
    auto* error = static_cast<PDF_ERROR*>(user);
    // Only the first failure is kept, since later ones may merely follow from it.
    if (error->code == HPDF_OK) {
        error->code = code;
        error->detail = detail;
    }
}

// Frees the document on every way out of render_pages().
struct FREE_DOC {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using DOC = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, FREE_DOC>;

// The pages of a job, laid out as the lines say; the document's bytes, or empty when the library failed.
std::vector<unsigned char> render_pages(const char* const* lines, int count, int characters_per_line)
{
    // Declared before the document so that it is destroyed after it: the library holds a pointer
    // to it until the document is freed.
    PDF_ERROR error;
    DOC doc(HPDF_New(record_pdf_error, &error));
    if (!doc) return {};
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_NONE);
    HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, "Tactivo 2001/02");
    HPDF_Font font = HPDF_GetFont(doc.get(), "Courier", "WinAnsiEncoding");

    // The size makes the columns fill the width between the margins: 80 characters give 523 / (80
    // * 0.6) = about 10.9 points, a line height of about 12.5 and 61 lines a page. A count of zero
    // or less becomes 1, which avoids dividing by zero.
    const int columns = characters_per_line > 0 ? characters_per_line : 1;
    const float size = (page_width - 2 * margin) / (static_cast<float>(columns) * advance_per_size);
    const float line_height = size * line_height_per_size;
    HPDF_Page page = nullptr;
    float y = 0;
    // PDF coordinates grow upwards from the bottom left corner, so y starts under the top margin
    // and falls with each line.
    auto start_page = [&] {
        page = HPDF_AddPage(doc.get());
        HPDF_Page_SetWidth(page, page_width);
        HPDF_Page_SetHeight(page, page_height);
        y = page_height - margin;
    };

    // Opened before any line is looked at, so a job without lines still has its one blank page.
    start_page();
    std::string cut;
    for (int i = 0; i < count && lines != nullptr && error.code == HPDF_OK; ++i) {
        const char* line = lines[i];
        // The first entry never opens a page, as one is already open. After it, a null does so
        // unless it is the last entry, and a text does so only when its line would reach into the
        // bottom margin.
        if (i > 0 && ((line == nullptr && i != count - 1) || (line != nullptr && y - line_height < margin)))
            start_page();
        if (line == nullptr) continue;
        // strnlen() stops at the column limit, so no more of a long line is read than is printed.
        cut.assign(line, strnlen(line, static_cast<std::size_t>(columns)));
        if (!cut.empty()) {
            HPDF_Page_BeginText(page);
            HPDF_Page_SetFontAndSize(page, font, size);
            // Text is placed by its baseline, one font size below the top of the line.
            HPDF_Page_TextOut(page, margin, y - size, cut.c_str());
            HPDF_Page_EndText(page);
        }
        y -= line_height;
    }
    // Saving can fail too, so the error is tested again afterwards.
    if (error.code == HPDF_OK) HPDF_SaveToStream(doc.get());
    if (error.code != HPDF_OK) {
        debug_text("print_text_pages() : the PDF library failed with 0x%04X (%u)", static_cast<unsigned>(error.code),
                   static_cast<unsigned>(error.detail));
        return {};
    }
    std::vector<unsigned char> bytes(HPDF_GetStreamSize(doc.get()));
    // Goes in as the room in the buffer and comes back as the number of bytes read.
    HPDF_UINT32 size_read = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ResetStream(doc.get());
    HPDF_ReadFromStream(doc.get(), bytes.data(), &size_read);
    // The library may answer "end of stream" with the last byte: only a short read fails.
    if (size_read != bytes.size()) return {};
    return bytes;
}

// The first free dated name in the folder: "print_YYYYMMDD_NNN.pdf"; "" when the day's names are all taken.
std::string free_print_name(const std::string& folder)
{
    // Read once, so the whole search uses one date even across midnight.
    const platform::LOCAL_TIME now = platform::local_time();
    char name[64];
    // Gaps are filled: with 001 and 003 present, 002 is returned.
    for (int n = 1; n <= most_files_a_day; ++n) {
        std::snprintf(name, sizeof name, "print_%04d%02d%02d_%03d.pdf", now.year, now.month, now.day, n);
        const std::string path = folder.empty() ? std::string(name) : folder + "/" + name;
        if (!file_exists(path.c_str())) return path;
    }
    return {};
}

// The format must hold exactly one %s, for the path; a text too long for the buffer is cut.
void tell(const char* caption, const char* format, const std::string& path)
{
    char text[512];
    std::snprintf(text, sizeof text, format, path.c_str());
    show_message_box(caption, text);
}

}  // namespace

int print_text_pages(const char* const* lines, int count, int characters_per_line)
{
    const char* folder_key = get_environment_folder("ZEV_PRINT");
    const std::string folder = folder_key != nullptr ? folder_key : "print";
    if (!folder.empty() && !folder_exists(folder.c_str()) && !platform::make_folder(native_path(folder.c_str()))) {
        debug_text("print_text_pages() : unable to create the print folder %s", folder.c_str());
        tell("Error", "The printout could not be written: the folder \"%s\" cannot be made.", folder);
        return 0;
    }
    const std::vector<unsigned char> bytes = render_pages(lines, count < 0 ? 0 : count, characters_per_line);
    // Even a blank page yields bytes, so an empty result can only mean a failure.
    if (bytes.empty()) {
        show_message_box("Error", "The printout could not be made.");
        return 0;
    }
    const std::string path = free_print_name(folder);
    if (path.empty() || !write_file_safely(path.c_str(), bytes.data(), bytes.size())) {
        debug_text("print_text_pages() : unable to write %s", path.c_str());
        tell("Error", "The printout could not be written to the folder \"%s\".", folder);
        return 0;
    }
    tell("Print", "The printout was saved as \"%s\".", path);
    return 1;
}

int has_local_printer() { return 0; }

void PRINT_JOB::add(std::optional<std::string> line)
{
    if (lines.size() < most_lines) {
        lines.push_back(std::move(line));
        return;
    }
    // The flag limits the report to the first dropped line.
    if (!overflowed) {
        debug_text("PRINT_JOB::add() : more than %zu lines - the rest is dropped", most_lines);
        REPORT_ERROR();
    }
    overflowed = true;
}

int PRINT_JOB::print() const
{
    std::vector<const char*> texts(lines.size());
    // The pointers borrow the strings in lines and serve only for the call below; an entry without
    // a text becomes the null that print_text_pages() takes as a page break.
    for (std::size_t i = 0; i < lines.size(); ++i) texts[i] = lines[i] ? lines[i]->c_str() : nullptr;
    return print_text_pages(texts.data(), static_cast<int>(texts.size()), option);
}
