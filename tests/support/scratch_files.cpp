// SPDX-License-Identifier: GPL-3.0-or-later
// Scratch folders and streams for the readers' tests.
#include "support/scratch_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ledgeshot-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("no scratch folder");
    path_ = name.data();
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // A test may have made files read-only; the folder itself stays writable.
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const
{
    std::filesystem::path file_name = path_ / name;
    std::ofstream out(file_name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file_name.string();
}

std::string read_whole_file(const std::filesystem::path& file_name)
{
    std::ifstream in(file_name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::FILE* open_text(const std::string& text)
{
    // tmpfile rather than fmemopen: ungetc and EOF behave as on a real file.
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        throw std::runtime_error("no temporary file");
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    return file;
}
