#include "core/patterns/regex/matcher.hpp"

namespace tolvane::patterns::regex {
namespace {

enum class EntryKind : std::uint8_t { Branch, RestoreSlot, RestoreRegister, LookBarrier };

// Branch: resume at instruction a, position b. Restore*: put value b back into a.
// LookBarrier: the LookStart instruction a, entered at position b.
struct Entry {
    EntryKind kind;
    std::int32_t a;
    std::int32_t b;
};

class Machine {
public:
    Machine(const Program& program, std::u16string_view subject, StepBudget& budget)
        : program_(program), subject_(subject), size_(static_cast<std::int32_t>(subject.size())), budget_(budget) {}

    SearchResult run(std::int32_t start, std::vector<std::int32_t>& slots);

private:
    bool spend(std::uint64_t steps = 1) {
        if (budget_.remaining < steps) {
            budget_.remaining = 0;
            return false;
        }
        budget_.remaining -= steps;
        return true;
    }
    char16_t fold(char16_t c) const { return program_.ignoreCase ? foldCase(c) : c; }
    bool isWordAt(std::int32_t position) const {
        return position >= 0 && position < size_ && isWordCharacter(subject_[position]);
    }
    bool step(const Instruction& instruction);
    bool backReference(std::int32_t group);
    void setSlot(std::int32_t slot, std::int32_t value) {
        stack_.push_back({EntryKind::RestoreSlot, slot, (*slots_)[slot]});
        (*slots_)[slot] = value;
    }
    void undo(const Entry& entry) {
        if (entry.kind == EntryKind::RestoreSlot) (*slots_)[entry.a] = entry.b;
        if (entry.kind == EntryKind::RestoreRegister) registers_[entry.a] = entry.b;
    }
    enum class Resume { Continue, Exhausted, Limit };
    Resume backtrack();

    const Program& program_;
    std::u16string_view subject_;
    std::int32_t size_;
    StepBudget& budget_;
    std::vector<std::int32_t>* slots_ = nullptr;
    std::vector<std::int32_t> registers_;
    std::vector<Entry> stack_;
    std::vector<std::size_t> barriers_;  // stack indices of the lookaheads being tried
    std::int32_t pc_ = 0;
    std::int32_t position_ = 0;
    bool limitReached_ = false;
};

bool Machine::backReference(std::int32_t group) {
    std::int32_t start = (*slots_)[2 * group];
    std::int32_t end = (*slots_)[2 * group + 1];
    if (start < 0 || end < start) return true;  // a group that took no part matches the empty text
    std::int32_t length = end - start;
    if (length > size_ - position_) return false;
    if (!spend(static_cast<std::uint64_t>(length))) {
        limitReached_ = true;
        return false;
    }
    for (std::int32_t k = 0; k < length; ++k)
        if (fold(subject_[start + k]) != fold(subject_[position_ + k])) return false;
    position_ += length;
    return true;
}

// Executes one instruction; false when the current path fails.
bool Machine::step(const Instruction& in) {
    switch (in.op) {
        case Opcode::Char:
            if (position_ >= size_ || subject_[position_] != static_cast<char16_t>(in.a)) return false;
            ++position_;
            break;
        case Opcode::CharFolded:
            if (position_ >= size_ || foldCase(subject_[position_]) != static_cast<char16_t>(in.a)) return false;
            ++position_;
            break;
        case Opcode::AnyChar:
            if (position_ >= size_ || isLineTerminator(subject_[position_])) return false;
            ++position_;
            break;
        case Opcode::Set:
            if (position_ >= size_ || !program_.sets[in.a].contains(subject_[position_], program_.ignoreCase))
                return false;
            ++position_;
            break;
        case Opcode::Split:
            stack_.push_back({EntryKind::Branch, in.b, position_});
            pc_ = in.a;
            return true;
        case Opcode::Jump:
            pc_ = in.a;
            return true;
        case Opcode::Save:
            setSlot(in.a, position_);
            break;
        case Opcode::LineStart:
            if (position_ != 0 && !(program_.multiline && isLineTerminator(subject_[position_ - 1]))) return false;
            break;
        case Opcode::LineEnd:
            if (position_ != size_ && !(program_.multiline && isLineTerminator(subject_[position_]))) return false;
            break;
        case Opcode::WordBoundary:
            if (isWordAt(position_ - 1) == isWordAt(position_)) return false;
            break;
        case Opcode::NotWordBoundary:
            if (isWordAt(position_ - 1) != isWordAt(position_)) return false;
            break;
        case Opcode::BackReference:
            if (!backReference(in.a)) return false;
            break;
        case Opcode::LookStart:
            barriers_.push_back(stack_.size());
            stack_.push_back({EntryKind::LookBarrier, pc_, position_});
            break;
        case Opcode::LookEnd: {
            std::size_t barrier = barriers_.back();
            barriers_.pop_back();
            std::int32_t entered = stack_[barrier].b;
            std::uint64_t examined = stack_.size() - barrier;
            if (!spend(examined)) {
                limitReached_ = true;
                return false;
            }
            if (in.negative) {
                // The body matched, so the assertion fails: undo the body's changes.
                while (stack_.size() > barrier) {
                    undo(stack_.back());
                    stack_.pop_back();
                }
                return false;
            }
            // The assertion holds: the body's choices are dropped (it is not re-entered
            // by backtracking), its captures kept with the means to undo them.
            std::size_t kept = barrier;
            for (std::size_t k = barrier + 1; k < stack_.size(); ++k)
                if (stack_[k].kind != EntryKind::Branch) stack_[kept++] = stack_[k];
            stack_.resize(kept);
            position_ = entered;
            break;
        }
        case Opcode::MarkPosition:
            stack_.push_back({EntryKind::RestoreRegister, in.a, registers_[in.a]});
            registers_[in.a] = position_;
            break;
        case Opcode::RequireProgress:
            if (registers_[in.a] == position_) return false;
            break;
        case Opcode::ClearGroups:
            for (std::int32_t slot = 2 * in.a; slot < 2 * in.b; ++slot)
                if ((*slots_)[slot] != -1) setSlot(slot, -1);
            break;
        case Opcode::Match:
            break;
    }
    ++pc_;
    return true;
}

Machine::Resume Machine::backtrack() {
    while (!stack_.empty()) {
        if (!spend()) return Resume::Limit;
        Entry entry = stack_.back();
        stack_.pop_back();
        switch (entry.kind) {
            case EntryKind::Branch:
                pc_ = entry.a;
                position_ = entry.b;
                return Resume::Continue;
            case EntryKind::RestoreSlot:
            case EntryKind::RestoreRegister:
                undo(entry);
                break;
            case EntryKind::LookBarrier: {
                barriers_.pop_back();
                const Instruction& start = program_.code[entry.a];
                if (start.negative) {
                    // The body cannot match here: the negative assertion holds.
                    pc_ = start.a;
                    position_ = entry.b;
                    return Resume::Continue;
                }
                break;
            }
        }
    }
    return Resume::Exhausted;
}

SearchResult Machine::run(std::int32_t start, std::vector<std::int32_t>& slots) {
    slots_ = &slots;
    slots.assign(2 * (static_cast<std::size_t>(program_.groupCount) + 1), -1);
    registers_.assign(static_cast<std::size_t>(program_.registerCount), -1);
    stack_.clear();
    barriers_.clear();
    pc_ = 0;
    position_ = start;
    for (;;) {
        if (!spend()) return SearchResult::LimitReached;
        const Instruction& instruction = program_.code[pc_];
        if (instruction.op == Opcode::Match) return SearchResult::Found;
        if (step(instruction)) continue;
        if (limitReached_) return SearchResult::LimitReached;
        switch (backtrack()) {
            case Resume::Continue:
                break;
            case Resume::Exhausted:
                return SearchResult::NotFound;
            case Resume::Limit:
                return SearchResult::LimitReached;
        }
    }
}

// The character every match must begin with, when the program starts with one.
bool firstCharacter(const Program& program, char16_t& c, bool& folded) {
    if (program.code.size() < 2) return false;
    const Instruction& first = program.code[1];
    if (first.op != Opcode::Char && first.op != Opcode::CharFolded) return false;
    c = static_cast<char16_t>(first.a);
    folded = first.op == Opcode::CharFolded;
    return true;
}

}  // namespace

SearchResult search(const Program& program, std::u16string_view subject, std::size_t from, StepBudget& budget,
                    std::vector<std::int32_t>& slots) {
    Machine machine(program, subject, budget);
    char16_t first = 0;
    bool folded = false;
    bool knownFirst = firstCharacter(program, first, folded);
    for (std::size_t start = from; start <= subject.size(); ++start) {
        if (knownFirst) {
            while (start < subject.size() && (folded ? foldCase(subject[start]) : subject[start]) != first) ++start;
            if (start == subject.size()) return SearchResult::NotFound;
        }
        SearchResult result = machine.run(static_cast<std::int32_t>(start), slots);
        if (result != SearchResult::NotFound) return result;
    }
    return SearchResult::NotFound;
}

}  // namespace tolvane::patterns::regex
