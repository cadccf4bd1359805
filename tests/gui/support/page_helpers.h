// Small helpers of the page tests: the output list as lines, a file's bytes,
// another program's write, and message boxes answered in turn.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/string.h>

#include "controls/flatbutton.h"
#include "controls/messagebox.h"
#include "output/logwindow.h"
#include "page/editorpanel.h"
#include "page/filepage.h"

namespace page_test {

inline std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes the file in place, as another program would.
inline void WriteAsAnotherProgram(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.utf8_string(), std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<std::string> Lines(const LogWindow* list)
{
    std::vector<std::string> lines;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        lines.push_back(list->GetString(i).utf8_string());
    return lines;
}

// Clicks a button of the page's toolbar (Check, Convert, 3D view).
inline void Click(FilePage* page, int id)
{
    auto* button = dynamic_cast<FlatButton*>(page->GetEditorPanel()->FindWindow(id));
    ASSERT_NE(button, nullptr);
    button->Click();
}

struct Asked {
    wxString text, caption;
    long style;
};

// Answers every message box with the answers in turn (wxOK once they run
// out) and records the questions.
class Answers {
public:
    explicit Answers(std::vector<int> answers = {})
        : answers_(std::move(answers)), hook_([this](const wxString& text, const wxString& caption, long style) {
              asked.push_back({text, caption, style});
              if (next_ < answers_.size())
                  return answers_[next_++];
              return int(wxOK);
          })
    {
    }
    std::vector<Asked> asked;

private:
    std::vector<int> answers_;
    size_t next_ = 0;
    MessageBoxHook hook_;
};

} // namespace page_test
