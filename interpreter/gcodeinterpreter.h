// Runs a G-code file block by block and reports machine actions and messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "interpreter/cmdparser.h"
#include "interpreter/interfaces.h"
#include "interpreter/internal/cuttercomp.h"
#include "interpreter/internal/flowcontroller.h"
#include "interpreter/internal/keptlines.h"
#include "interpreter/internal/owordindex.h"
#include "interpreter/internal/runmessages.h"
#include "interpreter/internal/subroutinestack.h"
#include "interpreter/internal/worklimits.h"
#include "interpreter/interpreteroptions.h"
#include "interpreter/namedparameters.h"
#include "programsource/programtext.h"
#include "programsource/subroutinefiles.h"
#include "programsource/subroutineresolver.h"

namespace Interpreter {

// The texts the interpreter runs come from the program source library.
using ProgramSource::FileStamp;
using ProgramSource::ISubroutineFiles;
using ProgramSource::ISubroutineResolver;
using ProgramSource::ProgramText;

class GCodeInterpreter;
using LineHandler = InterpResult (*)(GCodeInterpreter& interp, char* line);

class GCodeInterpreter : private FlowHost {
public:
    static constexpr int LINE_BUFFER_SIZE = 512;
    static constexpr int MAX_CALL_DEPTH = SubroutineStack::MAX_CALL_DEPTH;
    static constexpr int MAX_WARNINGS = RunMessages::MAX_WARNINGS;
    static constexpr const char* MAIN_NAME = SubroutineStack::MAIN_NAME;

    GCodeInterpreter(IEnvironment* env, IExecutor* executor, ILogger* logger);
    ~GCodeInterpreter();
    GCodeInterpreter(const GCodeInterpreter&) = delete;
    GCodeInterpreter& operator=(const GCodeInterpreter&) = delete;

    // Opens (or re-opens) a file; nullptr means the file already named. The
    // file is read through ProgramText::Open, decoded as the editor decodes it.
    bool open_file(const char* path);
    // Opens a program given as the bytes of a file (standard input, say),
    // named name in messages.
    void open_bytes(const char* name, std::string bytes);
    // Opens a program already read and decoded, named name in messages (its
    // folder is where called subroutine files are looked for first).
    void open_text(const char* name, std::shared_ptr<const ProgramText> text);
    // Why the last open_file failed (Ok when it did not).
    FileReadStatus file_status() const { return file_status_; }
    // Runs the whole open file as the main program.
    void execute_file();
    // The line loop: reads from offset, hands each normalised line to handler.
    bool run_lines(int64_t offset, LineHandler handler, int& counter);

    const InterpResult& result() const { return result_; }
    int result_code() const { return result_.code; }
    const GCodeSettings& settings() const { return settings_; }
    GCodeSettings& settings() { return settings_; }
    void set_max_errors(int n) { messages_.set_max_errors(n); }
    int max_errors() const { return messages_.max_errors(); }
    // Takes effect from the next execute_file.
    void set_options(const InterpreterOptions& options) { options_ = options; }
    const InterpreterOptions& options() const { return options_; }
    // Lines that subroutine bodies may run in one run; -1 no limit.
    void set_max_sub_lines(long long n) { max_sub_lines_ = n; }
    // Where called subroutine files are found and read: the program's
    // folder and the options' folders in files (the disk when nullptr).
    // Not owned.
    void set_subroutine_files(ISubroutineFiles* files);
    // Or a resolver of one's own that gives the text of a subroutine file by
    // its name. Not owned; nullptr goes back to the folders.
    void set_subroutine_resolver(ISubroutineResolver* resolver)
    {
        resolver_ = resolver ? resolver : folder_resolver_.get();
    }

    IEnvironment* environment() const { return env_; }
    IExecutor* executor() const { return executor_; }
    ILogger* logger() const { return logger_; }

    // Line handlers.
    static InterpResult execute_line(GCodeInterpreter& interp, char* line);

    // Normalises a line in place, warning through the logger.
    void normalize(char* line, int line_number);

    // Lines of a subroutine file are shown at the line of the main program
    // that called into it; messages name their own place.
    int shown_line(int line) const { return external_name_.empty() ? line : external_call_line_; }

private:
    // Block execution. Its steps run in this order.
    InterpResult execute_block(CmdParser& block);
    std::optional<InterpResult> run_flow_words(CmdParser& block);
    InterpResult set_spindle_mode(CmdParser& block);
    InterpResult set_feed_mode(CmdParser& block);
    InterpResult set_feed_and_speed(CmdParser& block);
    InterpResult run_mcodes(CmdParser& block);
    InterpResult run_tool_change(const CmdParser& block);
    InterpResult run_block_dwell(CmdParser& block);
    InterpResult set_plane_and_units(CmdParser& block);
    InterpResult refuse_lathe_mode(CmdParser& block);
    InterpResult set_cutter_comp(CmdParser& block);
    InterpResult set_tool_length(CmdParser& block);
    InterpResult select_coord_system(CmdParser& block);
    InterpResult set_distance_modes(CmdParser& block);
    InterpResult run_non_modal(CmdParser& block);
    InterpResult run_block_motion(int motion, CmdParser& block);
    InterpResult select_motion(const CmdParser& block, int& motion);
    InterpResult run_dwell(CmdParser& block);
    InterpResult run_g10(CmdParser& block);
    InterpResult run_axis_offsets(const CmdParser& block);
    InterpResult run_motion(int motion, const Coords& target, CmdParser& block);
    InterpResult run_straight(int motion, const Coords& target, const CmdParser& block);
    Coords compute_target(const CmdParser& block) const;
    double length_word(const CmdParser& block, int slot) const;

    // Subroutines (M98, M99, O-words).
    InterpResult call_subroutine(CmdParser& block);
    InterpResult sub_lines_error() const;
    // What a finished subroutine body gives its calling line, code being
    // the body's last result.
    InterpResult body_result(int code) const;
    bool find_subroutine(const std::string& name, SubInfo& info);

    // The one-pass index of O-word names for M98 lookups, with the messages
    // a scan of the file gives.
    struct ScanMessage {
        int level;
        int line;
        std::string text;
    };
    struct SearchIndex {
        std::map<std::string, SubInfo> first; // first line of each O-word name
        std::vector<ScanMessage> messages;    // in file order
    };
    bool build_search_index(SearchIndex& index);
    bool replay_scan_messages(const SearchIndex& index, int up_to_line);

    // O-word control flow: what the flow controller asks of the lines.
    const OWordIndex* flow_index(InterpResult& failure) override;
    InterpResult run_call(const OWordLine& word, const OWordIndex& index, const std::vector<double>& args) override;
    void keep_loop(int64_t loop_start) override;
    void stop_run(int line, const InterpResult& why) override;
    int64_t line_end() const override { return line_end_offset_; }
    InterpResult run_body(const std::string& name, int64_t offset, int first_line, const std::vector<double>& args);
    InterpResult run_file_call(const std::string& name, const std::vector<double>& args);
    const OWordIndex* oword_index();

    // Arcs.
    InterpResult run_arc(int motion, const Coords& target, CmdParser& block);

    // Cutter radius compensation.
    InterpResult comp_start(int gcode, CmdParser& block);
    InterpResult comp_stop();
    InterpResult comp_straight(int motion, const Coords& target);
    InterpResult comp_arc(int motion, const Coords& target, CmdParser& block);
    InterpResult comp_finish();
    bool comp_active_straight() const { return settings_.comp_side != 0 && settings_.comp_radius > 0; }
    bool comp_active_arc() const { return settings_.comp_side != 0 && settings_.comp_radius != 0; }

    // Canned cycles.
    InterpResult run_cycle(int motion, const Coords& target, CmdParser& block);

    void reset_state();
    bool count_line(int line);
    void close_file();
    bool seek_file(int64_t offset);
    // Seeks, or sets the result to why it cannot.
    bool seek_or_fail(int64_t offset);
    int64_t read_line(char* buffer, bool& too_long);
    // Steps of the line loop.
    int64_t next_line(char* buffer, bool& too_long, bool& kept);
    void clean_line(char* buffer, int64_t line_start, int64_t consumed, bool too_long, int line);
    bool go_on_after_line(int64_t line_end, int& counter);
    bool line_ends_loop(int line);
    uint64_t skip_line(uint64_t offset) const;
    void log(int level, int line, const char* text);
    bool cancelled() { return executor_->is_cancelled(); }
    bool load_file();
    static void log_warning(void* interp, int line, const char* text);

    IEnvironment* env_;
    IExecutor* executor_;
    ILogger* logger_;
    RunMessages messages_{logger_}; // what the run logs, against its limits
    GCodeSettings settings_;
    InterpResult result_;
    std::string file_name_;
    std::shared_ptr<const ProgramText> file_;         // the open program, as UTF-8
    bool file_from_bytes_ = false;                    // given by open_bytes: cannot be read again
    FileReadStatus file_status_ = FileReadStatus::Ok; // how the last opening went
    int64_t file_pos_ = 0;                            // byte position of the next read
    std::map<std::string, SubInfo> sub_table_;
    SubroutineStack stack_;
    int64_t line_end_offset_ = -1;   // position just after the line being handled
    int motion_ = -1;                // motion of the current block
    bool stopped_by_errors_ = false; // the error limit or a bound ended the run
    bool stopped_by_bound_ = false;  // a bound of the run (lines, loops) ended it
    long long lines_run_ = 0;        // lines executed in this run
    long long sub_lines_ = 0;        // lines run inside subroutine bodies
    long long max_sub_lines_ = DEFAULT_MAX_SUB_LINES;
    int line_number_ = 0;     // number of the line being handled
    int definition_line_ = 0; // where the definition being skipped began
    CompState comp_;

    InterpreterOptions options_;
    NamedParameters named_;
    // By the text they were made of (the program, a subroutine file as read);
    // every text stays alive until the run ends.
    std::map<const ProgramText*, std::unique_ptr<OWordIndex>> oword_indexes_;
    std::map<const ProgramText*, std::unique_ptr<SearchIndex>> search_indexes_;
    KeptLines kept_lines_;        // cleaned lines of the loops run so far
    long long line_warnings_ = 0; // warnings of line cleaning so far
    FlowController flow_{*this, env_, named_, stack_, options_};
    std::string program_file_;                                                 // path of the program being run
    std::unique_ptr<ProgramSource::FolderSubroutineResolver> folder_resolver_; // the default
    ISubroutineResolver* resolver_ = nullptr;                                  // where subroutine files come from
    std::string external_name_;  // file name of the subroutine file being run
    int external_call_line_ = 0; // the line of the main program that called into it
};

} // namespace Interpreter
