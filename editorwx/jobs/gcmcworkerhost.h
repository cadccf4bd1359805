// The page's side of a GCMC compiler run: the compiler's lines go to the
// output pane (an error shows the pane), the one-minute kill question is a
// message box, and the produced G-code is opened, inserted or drawn by mode.
#pragma once

#include "gcmc/gcmcsession.h"

class Worker;
class WorkerHost;

class GcmcWorkerHost : public IGcmcSessionHost {
public:
    GcmcWorkerHost(Worker& worker, WorkerHost& page) : m_worker(worker), m_page(page) {}

    void ClearOutput() override;
    void AppendOutput(int level, const std::string& text, int line) override;
    void StartBusy() override;
    void StopBusy() override;
    bool AskKillCompiler() override;
    void UseOutput(GcmcRunMode mode, const std::string& output) override;
    void RunFailed(GcmcRunMode mode) override;
    std::string Translate(const char* english) override;

private:
    Worker& m_worker;
    WorkerHost& m_page;
};

// The compiler's text: UTF-8, or Latin-1 when it is not valid UTF-8.
wxString CompilerText(const std::string& text);
