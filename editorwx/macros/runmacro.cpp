/*
 * Carries one macro run from its dialog to the target page. RunMacro asks for the parameters, then
 * picks the current page or makes a new one, following MacroChoices. It then either inserts GCMC
 * text through InsertMacroGcmc, or starts the page's worker on the GCMC compiler. The compiler
 * gets an output file from NewMacroOutputPath and the macro's values as definitions. A run that
 * cannot start is reported to the page through ConversionFailed.
 */
#include "macros/runmacro.h"

#include <wx/intl.h>

#include "context/appcontext.h"
#include "editor/edit.h"
#include "gcmc/gcmcrunmode.h"
#include "gcmc/privatetempdir.h"
#include "interpreter/types.h"
#include "jobs/workingthreads.h"
#include "macros/macrochoices.h"
#include "macros/macrocode.h"
#include "macros/macropaths.h"
#include "macros/macrosparamdlg.h"
#include "page/documenthost.h"
#include "page/filepage.h"
#include "prefs/apppaths.h"
#include "prefs/filetypeinfo.h"

void InsertMacroGcmc(Edit& editor, const Macro& macro, const wxString& source)
{
    // One undo step, after a load in progress.
    editor.WhenLoaded([&editor, assignments = MacroAssignments(macro), include = macro.include,
                       whole = macro.function.empty(), source] {
        // The lambda keeps its own copies of the assignments, include, source and the function
        // test, so it does not depend on macro when it runs later. Only editor is held by
        // reference.
        editor.BeginUndoAction();
        editor.InsertCode(assignments, include);
        // An empty function name selects inserting the whole source after the assignments.
        if (whole)
            editor.InsertFileText(source, true);
        editor.EndUndoAction();
    });
}

wxString NewMacroOutputPath()
{
    const PrivateTempDir& dir = PrivateTempDir::ForProcess();
    // An empty path means the private folder could not be made; the caller reports it.
    if (dir.Path().empty())
        return wxString();
    // The counter gives each run in the process its own file: the first run writes macro1.nc, the
    // second macro2.nc.
    static int runs = 0;
    return wxString::FromUTF8(dir.FilePath("macro" + std::to_string(++runs) + ".nc"));
}

void RunMacro(DocumentHost& frame, std::vector<Macro>& macros, int index)
{
    // An index out of range, such as -1 from a cancelled list, does nothing.
    if (index < 0 || index >= int(macros.size()))
        return;
    Macro& macro = macros[size_t(index)];
    FilePage* current = frame.GetCurrentFilePage();
    const AppPaths* paths = frame.Context().Paths();
    // Kind 0 tells the dialog there is no current page. Cancel ends the run with nothing changed.
    if (!AskMacroParameters(macro, paths, frame.HostWindow(), current ? current->GetDocumentKind() : 0))
        return;

    const MacroChoices& choices = MacroChoices::Get();
    // A new page's kind follows the insertion choice: GCMC text goes into a GCMC document,
    // compiled G-code into a G-code one.
    FilePage* target = choices.newWindow
                           ? frame.NewFile(choices.insertAsGcmc ? FILETYPE_GCMC : FILETYPE_GCODE, wxString(), true)
                           : current;
    // With no page to write into, or no data paths to find the source, the run ends without a
    // message.
    if (!target || !paths)
        return;
    const wxString source = MacroSourcePath(*paths, macro);

    if (choices.insertAsGcmc) {
        InsertMacroGcmc(*target->GetEditor(), macro, source);
        return;
    }
    Worker* worker = target->GetWorker();
    // A page that is already checking, drawing or converting starts no second job, and the macro
    // is dropped without a message.
    if (worker->IsChecking() || worker->IsDrawing() || worker->IsConverting())
        return;
    target->ShowOutputPane();
    // A page made for the macro goes again when the compiler fails: it
    // would hold nothing.
    if (choices.newWindow)
        target->SetMadeForMacro(macro.name);
    const wxString output = NewMacroOutputPath();
    if (output.empty()) {
        target->ClearOutput();
        target->AppendOutput(Interpreter::LOG_ERROR,
                             _("Can not create a private temporary folder for the compiler's output"), -1);
        // This is reported as a failed run, so the page handles it as it would a compiler failure.
        target->ConversionFailed(kGcmcMacro);
        return;
    }
    worker->ExecuteGcmc(source, output, wxString::FromUTF8(MacroDefines(macro)), kGcmcMacro, choices.newWindow,
                        macro.name);
    // Not even started (no compiler, no source): the same as a failed run.
    if (!worker->IsConverting())
        target->ConversionFailed(kGcmcMacro);
}
