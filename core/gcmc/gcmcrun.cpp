#include "gcmc/gcmcrun.h"

#include <wx/translation.h>

std::string FillText(const std::string& format, const std::string& value)
{
    const std::size_t at = format.find("%s");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

bool GcmcRun::Start(const GcmcCommandRequest& request, const GcmcTranslate& translate,
                    std::string* error)
{
    std::string why;
    if (!m_output.Create(request.output, &why)) {
        if (error)
            *error = FillText(translate(wxTRANSLATE("Can not create the output file: %s")), why);
        return false;
    }
    GcmcCommandRequest temporary = request;
    temporary.output = m_output.Path();
    m_command = BuildGcmcCommand(temporary);
    m_parsers[0] = GcmcOutputParser();
    m_parsers[1] = GcmcOutputParser();
    if (!m_process.Start(m_command.arguments, m_command.workingDir, &why)) {
        m_output.Discard();
        if (error)
            *error = FillText(translate(wxTRANSLATE("Can not start the GCMC compiler: %s")), why);
        return false;
    }
    return true;
}

bool GcmcRun::ReadPendingOutput(std::vector<GcmcMessage>& messages)
{
    bool read = false;
    std::string line;
    for (ChildProcess::Stream stream : {ChildProcess::kStdout, ChildProcess::kStderr}) {
        if (m_process.ReadLine(stream, line)) {
            messages.push_back(m_parsers[stream].Parse(line));
            read = true;
        }
    }
    return read;
}

bool GcmcRun::PollEnd(bool& success, std::vector<GcmcMessage>& ending,
                      const GcmcTranslate& translate)
{
    ChildExit exit;
    if (!m_process.PollExit(exit))
        return false;
    success = Finish(exit, ending, translate);
    return true;
}

bool GcmcRun::Wait(std::vector<GcmcMessage>& messages, const GcmcTranslate& translate)
{
    for (;;) {
        while (ReadPendingOutput(messages)) {
        }
        bool success = false;
        std::vector<GcmcMessage> ending;
        if (PollEnd(success, ending, translate)) {
            while (ReadPendingOutput(messages)) {
            }
            messages.insert(messages.end(), ending.begin(), ending.end());
            return success;
        }
        m_process.WaitForOutput(50);
    }
}

bool GcmcRun::Finish(const ChildExit& exit, std::vector<GcmcMessage>& ending,
                     const GcmcTranslate& translate)
{
    if (exit.signalled) {
        m_output.Discard();
        ending.push_back({2, -1,
                          FillText(translate(wxTRANSLATE("The GCMC compiler was ended by %s.")),
                                   SignalName(exit.signal))});
        return false;
    }
    if (exit.code != 0) {
        m_output.Discard();
        return false;
    }
    std::string why;
    if (!m_output.Commit(&why)) {
        ending.push_back(
            {2, -1, FillText(translate(wxTRANSLATE("Can not replace the output file: %s")), why)});
        return false;
    }
    return true;
}
