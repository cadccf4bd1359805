// Runs the GUI tests inside the toolkit's event loop. Assertions and log
// dialogs become test failures and stderr lines instead of modal dialogs
// that would hang a headless run.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

int g_result = 1;

void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion in " << func.utf8_str().data() << ": "
                                                 << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

class TestApp : public wxApp {
public:
    bool OnInit() override
    {
        // wxApp::OnInit would parse the gtest options: not called on purpose.
        wxSetAssertHandler(AssertToFailure);
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
        SetExitOnFrameDelete(false);
        CallAfter([this] {
            g_result = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv); // takes the gtest options out of argv
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display
    wxEntry(argc, argv);
    return g_result;
}
