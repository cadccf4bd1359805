// The index of O-word names that M98 looks subroutines up in: one pass over
// the file, made the first time a name is not known. The pass keeps the
// messages a scan of the file gives, so that every lookup reports what a
// scan from the start of the file to the definition would.
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/internal/parametersandbox.h"
#include "interpreter/messages.h"

namespace Interpreter {

bool GCodeInterpreter::build_search_index(SearchIndex& index)
{
    const int64_t saved = file_pos_;
    if (!seek_or_fail(0))
        return false;
    auto keep_warning = [](void* ctx, int line, const char* text) {
        static_cast<SearchIndex*>(ctx)->messages.push_back({LOG_WARNING, line, text});
    };
    char buffer[LINE_BUFFER_SIZE];
    int counter = 1;
    bool cancelled = executor_->is_cancelled();
    while (!cancelled) {
        bool too_long = false;
        const int64_t consumed = read_line(buffer, too_long);
        if (consumed == 0)
            break;
        if (too_long)
            index.messages.push_back({LOG_WARNING, counter, tr("Command too long")});
        file_pos_ += consumed;
        normalize_line(buffer, buffer, counter, keep_warning, &index);

        // Lines are read, never executed: their assignments stay with them.
        std::string name;
        OWordLine word;
        if (options_.oword_flow && read_oword_line(buffer, word) && (!word.error.empty() || word.kind != OWORD_NONE)) {
            // Of the control lines only a definition is a place to call.
            if (!word.error.empty())
                index.messages.push_back({LOG_ERROR, counter, word.error});
            else if (word.kind == OWORD_SUB)
                name = word.name;
        } else {
            ParameterSandbox sandbox(env_);
            NamedParameterSandbox named(&named_);
            CmdParser block(env_ ? &sandbox : nullptr);
            if (options_.oword_flow) {
                block.set_named_parameters(&named);
                block.set_oword_flow(true);
            }
            if (!block.parse(buffer))
                index.messages.push_back({LOG_ERROR, counter, block.error().message});
            else
                name = block.oword_name;
        }
        if (!name.empty() && !index.first.count(name)) {
            SubInfo& info = index.first[name];
            info.name = name;
            info.body_offset = file_pos_;
            info.body_line = counter + 1;
            info.kind = OWORD_NONE;
        }
        ++counter;
        cancelled = executor_->is_cancelled();
    }
    if (cancelled) {
        // What a scan stopped here would have reported.
        replay_scan_messages(index, counter);
        result_ = make_result(RESULT_CANCELLED, "Parsing cancelled");
        seek_file(saved);
        return false;
    }
    if (!seek_or_fail(saved))
        return false;
    return true;
}

// Logs the scan's messages of lines up to the given one; false when the
// error limit stopped the run on the way.
bool GCodeInterpreter::replay_scan_messages(const SearchIndex& index, int up_to_line)
{
    for (const ScanMessage& m : index.messages) {
        if (m.line > up_to_line)
            break;
        log(m.level, m.line, m.text.c_str());
        if (m.level == LOG_ERROR && messages_.stop_at_error_limit()) {
            stopped_by_errors_ = true;
            return false;
        }
    }
    return true;
}

} // namespace Interpreter
