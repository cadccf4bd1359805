/*
 * Connects a compiler session to the page and the worker. Text lines go to the page's output,
 * decoded as UTF-8 or Latin-1, and busy state and failures go to the page. The produced file is
 * handled according to the run mode. Clearing the output starts a new output on the worker instead
 * of emptying the page.
 */
#include "jobs/gcmcworkerhost.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "controls/messagebox.h"
#include "gcmc/gcmcrunmode.h"
#include "interpreter/types.h"
#include "jobs/workerhost.h"
#include "jobs/workingthreads.h"

wxString CompilerText(const std::string& text)
{
    wxString s = wxString::FromUTF8(text.c_str(), text.size());
    // FromUTF8 gives an empty string on invalid UTF-8; Latin-1 maps every byte, so non-empty input
    // never comes back empty.
    if (s.empty() && !text.empty())
        s = wxString(text.c_str(), wxConvISO8859_1, text.size());
    return s;
}

void GcmcWorkerHost::ClearOutput()
{
    // Reports of jobs stopped before the compiler run are dropped with it.
    m_worker.StartNewOutput();
}

void GcmcWorkerHost::AppendOutput(int level, const std::string& text, int line)
{
    m_page.AppendOutput(level, CompilerText(text), line);
    if (level == Interpreter::LOG_ERROR)
        m_page.ShowOutputForError();
}

void GcmcWorkerHost::StartBusy()
{
    m_page.StartBusy();
}

void GcmcWorkerHost::StopBusy()
{
    m_page.StopBusy();
}

bool GcmcWorkerHost::AskKillCompiler()
{
    return ShowMessageBox(_("GCMC is running very long time/ Would you like to kill the process?"), _("Message"),
                          wxYES_NO | wxICON_QUESTION) == wxYES;
}

void GcmcWorkerHost::UseOutput(GcmcRunMode mode, const std::string& output)
{
    // The output path is taken as UTF-8.
    const wxString path = wxString::FromUTF8(output.c_str());
    switch (mode) {
    case kGcmcConvert:
        m_page.OpenConvertedFile(path);
        break;
    case kGcmcMacro:
        // The output of a macro is a file of its own run, in the private
        // temporary folder: gone once it is in the editor.
        m_page.InsertConvertedFile(path);
        wxRemoveFile(path);
        break;
    case kGcmcDraw:
        // The second argument is false for a plain drawing and true for a simulated one.
        m_worker.StartDrawing(path, false);
        break;
    case kGcmcDrawSimulate:
        m_worker.StartDrawing(path, true);
        break;
    // Other modes leave the output unused.
    default:
        break;
    }
}

void GcmcWorkerHost::RunFailed(GcmcRunMode mode)
{
    m_page.ConversionFailed(mode);
}

std::string GcmcWorkerHost::Translate(const char* english)
{
    return wxGetTranslation(english).utf8_string();
}
