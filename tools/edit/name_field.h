// SPDX-License-Identifier: GPL-3.0-or-later
// The name typed in Save As. It starts as the level's own name, selected, so
// typing replaces it; letters come as SDL's unicode field gives them (UCS-2)
// and are kept as UTF-8, the file system's encoding.
#pragma once

#include <cstdint>
#include <string>

class NameField {
public:
    void start(std::string name);
    // A letter typed; control characters are no part of a name and are passed over.
    void type(uint16_t unicode);
    // Backspace: the selected name, else the last letter.
    void erase();
    // A move key: the name stays, no longer selected, to be added to.
    void keep() { selected_ = false; }

    const std::string& text() const { return text_; }
    bool selected() const { return selected_; }
    // The name in the lettering, which has ASCII only: '?' for any other letter.
    std::string shown() const;

private:
    std::string text_;
    bool selected_ = false;
};

// Empty when the file system can take the name for a level's file (with a
// folder before it or not), else a plain line on why not.
std::string file_name_problem(const std::string& name);
