// The table of odd lists (odd_lists.txt), read by the room's reader: from
// the file as the room opens it and from its bytes as the tools read them.
// tests/web runs the same table through the web page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shelf/shelf_list.h"

namespace {

// Turns a text table into cases, each a list's raw bytes plus the program and title pairs expected
// from it. The test writes those bytes to a scratch folder, reads them back both through the
// folder and straight from memory, and holds both results to the same pairs, in order.
struct OddList {
    std::string name, list;
    std::vector<std::pair<std::string, std::string>> entries;  // program, title
};

std::string unescaped(const std::string& text) {
    // A quoted nothing stands for an empty field, which splitting on blanks could not otherwise
    // yield.
    if (text == "\"\"") return "";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        const std::string simple = "rntvf\\", meant = "\r\n\t\v\f\\";
        if (c == 'x') {
            // Two hex digits make one byte: \x41 gives 'A', and the index then skips both digits.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            // The two strings pair up by position; a letter not among them makes at() throw.
            out += meant.at(simple.find(c));
        }
    }
    return out;
}

std::vector<OddList> readTable(const std::string& path) {
    std::ifstream file(path);
    std::vector<OddList> cases;
    std::string line;
    while (std::getline(file, line)) {
        const size_t space = line.find(' ');
        const std::string word = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "case") {
            cases.push_back({rest, "", {}});
        } else if (word == "list") {
            // Pieces join with no line break between them, so a list's own breaks must be escaped
            // as \r or \n. A case line must come first.
            cases.back().list += unescaped(rest);
        } else if (word == "entry") {
            std::istringstream parts(rest);
            std::string program, title;
            parts >> program >> title;
            cases.back().entries.emplace_back(unescaped(program), unescaped(title));
        }
    }
    return cases;
}

TEST(OddLists, TheRoomsReaderFindsTheTablesEntries) {
    const std::vector<OddList> cases = readTable(ODD_LISTS);
    // An unopened table yields no cases, which would otherwise pass unnoticed.
    ASSERT_GE(cases.size(), 1u);
    std::string pattern = (std::filesystem::temp_directory_path() / "odd-lists-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    for (const OddList& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the read.
        std::ofstream(folder + "/QF_HAVEN.DAT", std::ios::binary | std::ios::trunc) << c.list;
        const auto fromFile = readShelfList(folder);
        const auto fromBytes = parseShelfList(c.list);
        if (!fromFile || !fromBytes) {
            ADD_FAILURE() << "no entries";
            continue;
        }
        for (const auto* read : {&*fromFile, &*fromBytes}) {
            std::vector<std::pair<std::string, std::string>> found;
            for (const ShelfEntry& e : *read) found.emplace_back(e.program, e.title);
            EXPECT_EQ(found, c.entries);
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
