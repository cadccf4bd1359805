// Opening a file and the line loop.
#include "interpreter/gcodeinterpreter.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "interpreter/internal/parametersandbox.h"
#include "interpreter/internal/safetymonitor.h"
#include "interpreter/messages.h"
#include "programsource/programfile.h"
#include "programsource/textencoding.h"

namespace Interpreter {

GCodeInterpreter::GCodeInterpreter(IEnvironment* env, IExecutor* executor, ILogger* logger)
    : env_(env), executor_(executor), logger_(logger)
{
    set_subroutine_files(nullptr);
    reset_state();
}

void GCodeInterpreter::set_subroutine_files(ISubroutineFiles* files)
{
    folder_resolver_.reset(
        new ProgramSource::FolderSubroutineResolver(files ? *files : ProgramSource::DiskSubroutineFiles()));
    resolver_ = folder_resolver_.get();
}

GCodeInterpreter::~GCodeInterpreter() = default;

void GCodeInterpreter::reset_state()
{
    settings_ = GCodeSettings();
    // G54 is in force from the start, as on a machine after power-on.
    if (env_) {
        settings_.coord_system = 1;
        env_->set_parameter(PARAM_SELECTED_COORD_SYSTEM, 1);
        settings_.coord_system_offsets = env_->get_coord_system(1);
    }
    result_.clear();
    sub_table_.clear();
    stack_.clear();
    line_end_offset_ = -1;
    motion_ = -1;
    stopped_by_errors_ = false;
    messages_.start_run();
    sub_lines_ = 0;
    stopped_by_bound_ = false;
    lines_run_ = 0;
    definition_line_ = 0;
    comp_.reset();
    oword_indexes_.clear();
    search_indexes_.clear();
    kept_lines_.clear();
    flow_.reset();
}

void GCodeInterpreter::log(int level, int line, const char* text)
{
    // A line of a subroutine file is shown at the calling line of the main
    // program; the message names its own place.
    char buffer[MESSAGE_BUFFER_SIZE];
    if (!external_name_.empty() && line > 0) {
        snprintf(buffer, sizeof buffer, tr("File: %s, line %d: %s"), external_name_.c_str(), line, text);
        text = buffer;
        line = external_call_line_;
    }
    messages_.log(level, line, text);
}

void GCodeInterpreter::log_warning(void* interp, int line, const char* text)
{
    GCodeInterpreter* self = static_cast<GCodeInterpreter*>(interp);
    ++self->line_warnings_;
    self->log(LOG_WARNING, line, text);
}

InterpResult GCodeInterpreter::sub_lines_error() const
{
    return make_result(RESULT_SEMANTIC, "Subroutines ran more than %lld lines: the run is stopped", max_sub_lines_);
}

void GCodeInterpreter::stop_run(int line, const InterpResult& why)
{
    log(LOG_ERROR, line, why.message.c_str());
    stopped_by_errors_ = true;
    stopped_by_bound_ = true;
}

// Counts a line about to be executed against the bounds of the run; false
// (the run stopped) when it is one too many.
bool GCodeInterpreter::count_line(int line)
{
    if (options_.line_limit >= 0 && ++lines_run_ > options_.line_limit) {
        stop_run(line, make_result(RESULT_SEMANTIC, "More than %lld lines executed. Executing is stopped!",
                                   options_.line_limit));
        return false;
    }
    // Lines of subroutine bodies have a budget of their own: repeats of
    // nested calls multiply.
    if (stack_.in_call() && max_sub_lines_ >= 0 && ++sub_lines_ > max_sub_lines_) {
        stop_run(line, sub_lines_error());
        return false;
    }
    return true;
}

InterpResult GCodeInterpreter::body_result(int code) const
{
    // Errors inside the body were logged by its own loop; only the end of
    // the program travels up to the calling line.
    if (code == RESULT_END_M2 || code == RESULT_END_M30)
        return InterpResult(code);
    return InterpResult();
}

bool GCodeInterpreter::load_file()
{
    file_ = ProgramText::Open(file_name_.c_str(), file_status_);
    return file_ != nullptr;
}

bool GCodeInterpreter::open_file(const char* path)
{
    if (file_name_.empty() && !path) {
        result_ = make_result(RESULT_FILE_ERROR, "File name not specified");
        return false;
    }
    if (path && file_name_ != path) {
        file_name_ = path;
        file_.reset();
        file_from_bytes_ = false;
    } else if (file_) {
        return true;
    }
    if (file_from_bytes_ || !load_file()) {
        result_ = make_result(RESULT_FILE_ERROR, "Can not open file %s", file_name_.c_str());
        return false;
    }
    file_pos_ = 0;
    reset_state();
    return true;
}

void GCodeInterpreter::open_bytes(const char* name, std::string bytes)
{
    open_text(name, std::make_shared<const ProgramText>(DecodeFileBytes(std::move(bytes)).text));
}

void GCodeInterpreter::open_text(const char* name, std::shared_ptr<const ProgramText> text)
{
    file_name_ = name;
    file_ = std::move(text);
    file_status_ = FileReadStatus::Ok;
    file_from_bytes_ = true;
    file_pos_ = 0;
    reset_state();
}

void GCodeInterpreter::close_file()
{
    file_.reset();
}

bool GCodeInterpreter::seek_file(int64_t offset)
{
    if (!file_ || offset < 0 || static_cast<uint64_t>(offset) > file_->size())
        return false;
    file_pos_ = offset;
    return true;
}

void GCodeInterpreter::execute_file()
{
    stack_.start_main();
    stopped_by_errors_ = false;
    flow_.start_run();
    program_file_ = file_name_;
    named_.clear();
    named_.set("_value", 0);
    named_.set("_value_returned", 0);
    messages_.start_run();
    sub_lines_ = 0;
    stopped_by_bound_ = false;
    lines_run_ = 0;
    // Subroutine files are read again by a new run.
    oword_indexes_.clear();
    search_indexes_.clear();
    kept_lines_.clear();
    resolver_->start_run(program_file_, options_.subroutine_folders);

    // The safety checks watch the machine actions of this run.
    SafetyRun safety(executor_, logger_, settings_, options_.safety);
    int counter = 1;
    run_lines(0, &GCodeInterpreter::execute_line, counter);

    if (result_.code == RESULT_END_M30)
        close_file();
    // A run that was stopped did not reach the program's end: nothing to
    // say about how the program ends.
    const bool cancelled = result_.code == RESULT_CANCELLED || stopped_by_bound_;
    // A definition that never ends made the rest of the file a skipped
    // body: with the O-word flow that is an error, not a quiet end.
    if (!cancelled && options_.oword_flow && !stopped_by_errors_ && stack_.depth() == 1 &&
        stack_.owner() != MAIN_NAME) {
        char buffer[MESSAGE_BUFFER_SIZE];
        snprintf(buffer, sizeof buffer, tr("o%s has no M99: the lines after it were skipped"), stack_.owner().c_str());
        log(LOG_ERROR, definition_line_, buffer);
    }
    if (!cancelled && result_.code != RESULT_END_M2 && result_.code != RESULT_END_M30) {
        log(LOG_WARNING, counter, tr("No end of programm command"));
        executor_->set_end_programm();
    }
    if (!cancelled && stack_.depth() != 1)
        log(LOG_WARNING, counter, tr("The programm end being in subrotinue"));
    stack_.clear();
    safety.finish();
}

// Reads one line of at most LINE_BUFFER_SIZE - 1 characters (its line end
// included, stored as a line feed). A line ends at LF, CR or CR LF, as in the
// editor. A NUL byte, which would end the text of the line early, is read as
// the symbol for NUL (U+2400): an invalid character like any other. Returns
// the number of bytes consumed, 0 at the end of the text; sets too_long when
// the rest of an over-long line was discarded.
int64_t GCodeInterpreter::read_line(char* buffer, bool& too_long)
{
    too_long = false;
    // The line's bytes, and one more to tell CR LF from a lone CR.
    const std::string_view text = file_->view(static_cast<uint64_t>(file_pos_), LINE_BUFFER_SIZE + 1);
    size_t pos = 0;
    int n = 0;
    bool ended = false, full = false;
    // The plain characters before the line's end in one copy.
    const size_t plain_limit = std::min(text.size(), static_cast<size_t>(LINE_BUFFER_SIZE - 1));
    while (pos < plain_limit && text[pos] != '\n' && text[pos] != '\r' && text[pos] != '\0')
        ++pos;
    if (pos > 0) // an empty view may have no data at all
        std::memcpy(buffer, text.data(), pos);
    n = static_cast<int>(pos);
    while (n < LINE_BUFFER_SIZE - 1 && pos < text.size()) {
        const char c = text[pos];
        if (c == '\n' || c == '\r') {
            buffer[n++] = '\n';
            pos += LineEndLength(text, pos);
            ended = true;
            break;
        }
        if (c == '\0') {
            if (n + 3 > LINE_BUFFER_SIZE - 1) {
                full = true;
                break;
            }
            static const char NUL_SYMBOL[] = "\xE2\x90\x80";
            for (int k = 0; k < 3; ++k)
                buffer[n++] = NUL_SYMBOL[k];
            ++pos;
            continue;
        }
        buffer[n++] = c;
        ++pos;
    }
    if (!ended && (full || n == LINE_BUFFER_SIZE - 1)) {
        too_long = true;
        // The kept part must not end inside a character.
        if (pos < text.size()) {
            std::string kept(buffer, static_cast<size_t>(n));
            kept += text[pos];
            n = static_cast<int>(Utf8PrefixLength(kept, static_cast<size_t>(n)));
        }
        pos += skip_line(static_cast<uint64_t>(file_pos_) + pos);
    }
    buffer[n] = '\0';
    return static_cast<int64_t>(pos);
}

// The bytes from offset to the end of its line, its line end included.
uint64_t GCodeInterpreter::skip_line(uint64_t offset) const
{
    const uint64_t start = offset;
    for (;;) {
        const std::string_view piece = file_->view(offset, ProgramText::WINDOW_BYTES / 2);
        if (piece.empty())
            return offset - start;
        size_t i = 0;
        while (i < piece.size() && piece[i] != '\n' && piece[i] != '\r')
            ++i;
        offset += i;
        if (i < piece.size())
            return offset - start + LineEndLength(file_->view(offset, 2), 0);
    }
}

bool GCodeInterpreter::seek_or_fail(int64_t offset)
{
    if (seek_file(offset))
        return true;
    result_ = make_result(RESULT_FILE_ERROR, "Can not seek to position %ld of file", static_cast<long>(offset));
    return false;
}

// The next line into buffer: a line of a loop that ran before as it was kept
// (not read and cleaned again), else as read. Its bytes, 0 at the end.
int64_t GCodeInterpreter::next_line(char* buffer, bool& too_long, bool& kept)
{
    too_long = false;
    const KeptLines::Line* line = kept_lines_.find(file_.get(), file_pos_);
    kept = line != nullptr;
    if (!line)
        return read_line(buffer, too_long);
    std::memcpy(buffer, line->text.c_str(), line->text.size() + 1);
    return line->consumed;
}

void GCodeInterpreter::clean_line(char* buffer, int64_t line_start, int64_t consumed, bool too_long, int line)
{
    const long long warned = line_warnings_;
    normalize(buffer, line);
    // A line that warns is read again, so that it warns again.
    if (!too_long && warned == line_warnings_)
        kept_lines_.keep(file_.get(), line_start, buffer, consumed);
}

// A control line sends the loop elsewhere; otherwise a nested loop
// (subroutine call or lookup) may have moved the file. False when the
// place cannot be reached.
bool GCodeInterpreter::go_on_after_line(int64_t line_end, int& counter)
{
    int64_t jump_offset = 0;
    int jump_line = 0;
    if (flow_.take_jump(jump_offset, jump_line)) {
        if (!seek_or_fail(jump_offset))
            return false;
        counter = jump_line - 1;
        return true;
    }
    return !file_ || file_pos_ == line_end || seek_or_fail(line_end);
}

// Whether the line's result ends the line loop: the end of the program or
// of a subroutine, the error limit, the file closed. An error of the line
// is logged.
bool GCodeInterpreter::line_ends_loop(int line)
{
    const int code = result_.code;
    if (code == RESULT_END_M2 || code == RESULT_END_M30 || code == RESULT_SUB_RETURN)
        return true;
    if (stopped_by_errors_)
        return true; // a nested loop reached the error limit
    // A loop inside the line that was stopped is no error of the line: the
    // question below ends the run.
    if (code != RESULT_OK && code != RESULT_CANCELLED)
        log(LOG_ERROR, line, result_.message.c_str());
    // Errors logged by the executor count as well.
    if (messages_.stop_at_error_limit()) {
        stopped_by_errors_ = true;
        return true;
    }
    return !file_; // closed under this loop: nothing more to read
}

bool GCodeInterpreter::run_lines(int64_t offset, LineHandler handler, int& counter)
{
    if (!open_file(nullptr) || !seek_or_fail(offset))
        return false;
    // Executed lines count against the bounds of the run.
    const bool executing = handler == &GCodeInterpreter::execute_line;
    char buffer[LINE_BUFFER_SIZE];
    while (!executor_->is_cancelled()) {
        bool too_long = false, kept = false;
        const int64_t line_start = file_pos_;
        const int64_t consumed = next_line(buffer, too_long, kept);
        if (consumed == 0) {
            if (!file_->failed())
                return true;
            // The file became shorter or unreadable while it was read: the
            // rest of the program was not checked.
            result_ =
                make_result(RESULT_FILE_ERROR, "Can not seek to position %ld of file", static_cast<long>(file_pos_));
            log(LOG_ERROR, counter, result_.message.c_str());
            stopped_by_errors_ = true;
            return false;
        }
        if (executing && (stopped_by_bound_ || !count_line(counter)))
            return true;
        if (too_long)
            log(LOG_WARNING, counter, tr("Command too long"));
        file_pos_ += consumed;
        const int64_t line_end = file_pos_;
        line_end_offset_ = line_end;
        if (!kept)
            clean_line(buffer, line_start, consumed, too_long, counter);
        line_number_ = counter;
        executor_->set_line_number(shown_line(counter));

        result_.clear();
        result_ = handler(*this, buffer);
        if (!go_on_after_line(line_end, counter))
            return false;
        if (line_ends_loop(counter))
            return true;
        ++counter;
    }
    result_ = make_result(RESULT_CANCELLED, "Parsing cancelled");
    return false;
}

void GCodeInterpreter::normalize(char* line, int line_number)
{
    normalize_line(line, line, line_number, &GCodeInterpreter::log_warning, this);
}

InterpResult GCodeInterpreter::execute_line(GCodeInterpreter& interp, char* line)
{
    // A line of a definition being skipped is parsed but not executed, so
    // the parameters it assigns must not reach the store.
    ParameterSandbox sandbox(interp.env_);
    const bool skipped = interp.env_ && !interp.stack_.executing();
    if (interp.options_.oword_flow) {
        OWordLine word;
        if (read_oword_line(line, word)) {
            // An O-word that cannot be read is an error wherever it stands:
            // read otherwise it could start a definition that hides the
            // rest of the file.
            if (!word.error.empty())
                return InterpResult(RESULT_BAD_VALUE, word.error);
            if (word.kind != OWORD_NONE) {
                word.line = interp.line_number_;
                // Control lines inside a definition being skipped do nothing.
                return skipped ? InterpResult() : interp.flow_.run(word, line);
            }
        }
    }
    CmdParser block(skipped ? &sandbox : interp.env_);
    std::optional<NamedParameterSandbox> named_sandbox;
    if (interp.options_.oword_flow) {
        block.set_oword_flow(true);
        if (skipped)
            block.set_named_parameters(&named_sandbox.emplace(&interp.named_));
        else
            block.set_named_parameters(&interp.named_);
    }
    if (!block.parse(line))
        return block.error();
    return interp.execute_block(block);
}

} // namespace Interpreter
