/*
 * Pairs o-word lines into blocks once all are added. add records each line with its byte range.
 * finish walks the lines in order with a stack of open blocks, linking openers and closers through
 * match, if branches through next, and break, continue and return through target. Errors are
 * stored on entries instead of stopping the walk. sub finds the first definition of a name.
 */
#include "interpreter/internal/owordindex.h"

#include <cstdio>

#include "interpreter/cmdparser.h"
#include "interpreter/messages.h"

namespace Interpreter {

namespace {

// The keyword that closes an opener of this kind.
int closer_of(const OWordEntry& e)
{
    // A do ends at a while of its name, so do gives OWORD_WHILE.
    switch (e.word.kind) {
    case OWORD_SUB:
        return OWORD_ENDSUB;
    case OWORD_WHILE:
        return OWORD_ENDWHILE;
    case OWORD_DO:
        return OWORD_WHILE;
    case OWORD_REPEAT:
        return OWORD_ENDREPEAT;
    case OWORD_IF:
        return OWORD_ENDIF;
    default:
        return OWORD_NONE;
    }
}

bool is_loop(const OWordEntry& e)
{
    return e.word.kind == OWORD_WHILE || e.word.kind == OWORD_DO || e.word.kind == OWORD_REPEAT;
}

// text: an already translated format.
std::string format(const char* text, const OWordEntry& e, const OWordEntry* other = nullptr)
{
    // With other, the format takes this entry's name and keyword, then the other's name, keyword
    // and line.
    char buffer[MESSAGE_BUFFER_SIZE];
    if (other)
        snprintf(buffer, sizeof buffer, text, e.word.name.c_str(), oword_keyword(e.word.kind), other->word.name.c_str(),
                 oword_keyword(other->word.kind), other->word.line);
    else
        snprintf(buffer, sizeof buffer, text, e.word.name.c_str(), oword_keyword(e.word.kind));
    return buffer;
}

} // namespace

void OWordIndex::add(const OWordLine& word, int64_t start, int64_t end)
{
    OWordEntry e;
    e.word = word;
    e.start = start;
    e.end = end;
    // A later entry with the same end offset replaces the earlier one, so at_end gives the last
    // one added.
    by_end_[end] = static_cast<int>(entries_.size());
    entries_.push_back(std::move(e));
}

int OWordIndex::at_end(int64_t end) const
{
    const auto it = by_end_.find(end);
    return it == by_end_.end() ? -1 : it->second;
}

int OWordIndex::sub(const std::string& name) const
{
    const auto it = subs_.find(name);
    return it == subs_.end() ? -1 : it->second;
}

void OWordIndex::unclosed(int opener)
{
    OWordEntry& e = entries_[static_cast<size_t>(opener)];
    char buffer[MESSAGE_BUFFER_SIZE];
    snprintf(buffer, sizeof buffer, tr("o%s %s has no matching %s"), e.word.name.c_str(), oword_keyword(e.word.kind),
             oword_keyword(closer_of(e)));
    e.error = buffer;
}

// Pairs a closing line (or a branch of an if) with the innermost open
// block of its name and kind. A block left open inside it is unclosed; a
// closer that matches no open block is an error of its own.
void OWordIndex::close(int closer, int kind_wanted)
{
    OWordEntry& c = entries_[static_cast<size_t>(closer)];
    int found = -1;
    // Searches from the innermost open block outward and stops at the first sub, so a closer never
    // pairs across a subroutine's edge.
    for (size_t k = open_.size(); k-- > 0;) {
        const OWordEntry& o = entries_[static_cast<size_t>(open_[k])];
        if (o.word.kind == kind_wanted && o.word.name == c.word.name) {
            found = static_cast<int>(k);
            break;
        }
        if (o.word.kind == OWORD_SUB)
            break; // blocks never cross a subroutine's edge
    }
    if (found < 0) {
        // With no match, open_ is left as it is, and the error names the innermost open block if
        // there is one.
        if (open_.empty())
            c.error = format(tr("o%s %s has no opening line"), c);
        else
            c.error =
                format(tr("o%s %s does not match o%s %s of line %d"), c, &entries_[static_cast<size_t>(open_.back())]);
        return;
    }
    // An if dropped here also drops its branch chain, which keeps last_branch_ in step with the
    // ifs on open_.
    while (static_cast<int>(open_.size()) > found + 1) {
        unclosed(open_.back());
        if (entries_[static_cast<size_t>(open_.back())].word.kind == OWORD_IF)
            last_branch_.pop_back();
        open_.pop_back();
    }
    const int opener = open_.back();
    OWordEntry& o = entries_[static_cast<size_t>(opener)];
    // elseif and else join the if's chain and leave the if open: if, elseif, else, endif link next
    // as if→elseif→else→endif.
    if (c.word.kind == OWORD_ELSEIF || c.word.kind == OWORD_ELSE) {
        OWordEntry& last = entries_[static_cast<size_t>(last_branch_.back())];
        // A branch after the else stays out of the chain, and the if gets an error too unless it
        // already has one.
        if (last.word.kind == OWORD_ELSE) {
            c.error = format(tr("o%s %s follows o%s %s of line %d"), c, &last);
            // Reported when the if is read, not only when a branch before
            // it leads there.
            if (o.error.empty()) {
                char buffer[MESSAGE_BUFFER_SIZE];
                snprintf(buffer, sizeof buffer, tr("o%s %s has a branch after its else at line %d"),
                         o.word.name.c_str(), oword_keyword(o.word.kind), c.word.line);
                o.error = buffer;
            }
            return;
        }
        last.next = closer;
        last_branch_.back() = closer;
        c.match = opener;
        return;
    }
    // endif ends the chain at the last branch, or at the if itself when it had no branch.
    if (c.word.kind == OWORD_ENDIF) {
        entries_[static_cast<size_t>(last_branch_.back())].next = closer;
        last_branch_.pop_back();
    }
    o.match = closer;
    c.match = opener;
    open_.pop_back();
}

void OWordIndex::finish()
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        OWordEntry& e = entries_[i];
        const int index = static_cast<int>(i);
        switch (e.word.kind) {
        case OWORD_SUB:
            // A nested sub gets an error but still opens, so its own endsub can pair with it.
            for (int o : open_)
                if (entries_[static_cast<size_t>(o)].word.kind == OWORD_SUB)
                    e.error = format(tr("o%s %s inside another subroutine"), e);
            if (!subs_.count(e.word.name))
                subs_[e.word.name] = index;
            open_.push_back(index);
            break;
        case OWORD_DO:
        case OWORD_REPEAT:
            open_.push_back(index);
            break;
        case OWORD_IF:
            open_.push_back(index);
            last_branch_.push_back(index);
            break;
        case OWORD_WHILE:
            // A while right after an open do of its name closes that do. In o1 do, o2 if, o1
            // while, the while opens a new loop instead.
            if (!open_.empty() && entries_[static_cast<size_t>(open_.back())].word.kind == OWORD_DO &&
                entries_[static_cast<size_t>(open_.back())].word.name == e.word.name) {
                e.closes_do = true;
                close(index, OWORD_DO);
            } else {
                open_.push_back(index);
            }
            break;
        case OWORD_ENDWHILE:
            close(index, OWORD_WHILE);
            break;
        case OWORD_ENDREPEAT:
            close(index, OWORD_REPEAT);
            break;
        case OWORD_ENDSUB:
            close(index, OWORD_SUB);
            break;
        case OWORD_ELSEIF:
        case OWORD_ELSE:
        case OWORD_ENDIF:
            close(index, OWORD_IF);
            break;
        case OWORD_BREAK:
        case OWORD_CONTINUE:
        case OWORD_RETURN: {
            const bool leaves_sub = e.word.kind == OWORD_RETURN;
            // A return may carry the name of the block it stands in; it
            // leaves the subroutine around it. A break or continue names
            // its loop.
            for (size_t k = open_.size(); k-- > 0;) {
                const OWordEntry& o = entries_[static_cast<size_t>(open_[k])];
                // return takes the nearest enclosing sub; break and continue take the nearest loop
                // of their name and never look past a sub.
                if (leaves_sub ? o.word.kind == OWORD_SUB : (o.word.name == e.word.name && is_loop(o))) {
                    e.target = open_[k];
                    break;
                }
                if (o.word.kind == OWORD_SUB)
                    break;
            }
            if (e.target < 0)
                e.error = format(
                    leaves_sub ? tr("o%s %s is outside a subroutine") : tr("o%s %s is outside a loop of that name"), e);
            break;
        }
        default:
            break;
        }
    }
    // Blocks still open at the end are reported unclosed.
    while (!open_.empty()) {
        unclosed(open_.back());
        open_.pop_back();
    }
    last_branch_.clear();
    // Branches and exits of a block that never closes cannot steer either.
    for (OWordEntry& e : entries_) {
        if (!e.error.empty())
            continue;
        int block = -1;
        if (e.word.kind == OWORD_ELSEIF || e.word.kind == OWORD_ELSE)
            block = e.match;
        else if (e.word.kind == OWORD_BREAK || e.word.kind == OWORD_CONTINUE)
            block = e.target;
        // A block with no closer (match below 0) passes its own error to its branches and exits.
        if (block >= 0 && entries_[static_cast<size_t>(block)].match < 0)
            e.error = entries_[static_cast<size_t>(block)].error;
    }
}

} // namespace Interpreter
