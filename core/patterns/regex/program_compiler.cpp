#include "core/patterns/regex/program.hpp"

namespace tolvane::patterns::regex {
namespace {

// Nodes visited (a repeated node counts once per copy); bounds compilation of empty repeats.
constexpr std::size_t kMaxCompileWork = 4 * kMaxProgramSize;

class Compiler {
public:
    Compiler(const SyntaxTree& tree, bool ignoreCase) : tree_(tree), ignoreCase_(ignoreCase) {}

    bool compile(Program& program);

private:
    // One node being emitted; the fields after stage serve the node kinds that need them.
    struct Frame {
        std::int32_t node = 0;
        std::int32_t stage = 0;
        std::int32_t mark = -1;
        std::int32_t registerIndex = -1;
        std::int32_t copyStart = -1;
        bool inLoop = false;
        std::vector<std::int32_t> patches;
    };

    std::int32_t pc() const { return static_cast<std::int32_t>(code_.size()); }
    std::int32_t emit(Opcode op, std::int32_t a = 0, std::int32_t b = 0, bool negative = false) {
        code_.push_back({op, negative, a, b});
        return pc() - 1;
    }
    void push(std::int32_t node) {
        Frame frame;
        frame.node = node;
        frames_.push_back(std::move(frame));
    }
    void stepRepeat(std::size_t frameIndex);
    void startCopy(std::size_t frameIndex, bool optional);

    const SyntaxTree& tree_;
    bool ignoreCase_;
    std::vector<Instruction> code_;
    std::vector<Frame> frames_;
    std::int32_t registerCount_ = 0;
};

// Emits one more copy of a repeated node's child: optional copies first record the
// position, so that a copy matching nothing can be refused.
void Compiler::startCopy(std::size_t frameIndex, bool optional) {
    Frame& frame = frames_[frameIndex];
    const Node& node = tree_.nodes[frame.node];
    if (optional) emit(Opcode::MarkPosition, frame.registerIndex);
    if (node.endGroup > node.firstGroup) emit(Opcode::ClearGroups, node.firstGroup, node.endGroup);
    frame.copyStart = pc();
    ++frame.stage;
    push(node.children.front());
}

void Compiler::stepRepeat(std::size_t frameIndex) {
    Frame& frame = frames_[frameIndex];
    const Node& node = tree_.nodes[frame.node];
    if (frame.stage > 0) {
        // A child that emitted nothing matches only the empty text: more copies add nothing.
        bool emptyChild = pc() == frame.copyStart && node.endGroup == node.firstGroup;
        bool optionalCopy = frame.stage > node.min;
        if (optionalCopy) emit(Opcode::RequireProgress, frame.registerIndex);
        if (frame.inLoop) {
            emit(Opcode::Jump, frame.mark);
            std::int32_t exit = pc();
            Instruction& split = code_[frame.mark];
            split.a = node.greedy ? frame.mark + 1 : exit;
            split.b = node.greedy ? exit : frame.mark + 1;
            frames_.pop_back();
            return;
        }
        if (emptyChild && !optionalCopy) {
            frames_.pop_back();
            return;
        }
        if (emptyChild) frame.stage = node.max;  // stop adding optional copies
    }
    if (frame.stage < node.min) {
        startCopy(frameIndex, false);
        return;
    }
    if (node.max == kNoLimit) {
        frame.registerIndex = registerCount_++;
        frame.inLoop = true;
        frame.mark = emit(Opcode::Split);
        startCopy(frameIndex, true);
        return;
    }
    if (frame.stage < node.max) {
        if (frame.registerIndex < 0) frame.registerIndex = registerCount_++;
        frame.patches.push_back(emit(Opcode::Split));
        startCopy(frameIndex, true);
        return;
    }
    std::int32_t exit = pc();
    for (std::int32_t split : frame.patches) {
        code_[split].a = node.greedy ? split + 1 : exit;
        code_[split].b = node.greedy ? exit : split + 1;
    }
    frames_.pop_back();
}

bool Compiler::compile(Program& program) {
    emit(Opcode::Save, 0);
    push(tree_.root);
    std::size_t work = 0;
    while (!frames_.empty()) {
        if (code_.size() > kMaxProgramSize || ++work > kMaxCompileWork) return false;
        std::size_t index = frames_.size() - 1;
        Frame& frame = frames_[index];
        const Node& node = tree_.nodes[frame.node];
        switch (node.kind) {
            case NodeKind::Empty:
                frames_.pop_back();
                break;
            case NodeKind::Char:
                if (ignoreCase_) {
                    emit(Opcode::CharFolded, foldCase(node.ch));
                } else {
                    emit(Opcode::Char, node.ch);
                }
                frames_.pop_back();
                break;
            case NodeKind::AnyChar:
                emit(Opcode::AnyChar);
                frames_.pop_back();
                break;
            case NodeKind::Set:
                emit(Opcode::Set, node.index);
                frames_.pop_back();
                break;
            case NodeKind::LineStart:
                emit(Opcode::LineStart);
                frames_.pop_back();
                break;
            case NodeKind::LineEnd:
                emit(Opcode::LineEnd);
                frames_.pop_back();
                break;
            case NodeKind::WordBoundary:
                emit(Opcode::WordBoundary);
                frames_.pop_back();
                break;
            case NodeKind::NotWordBoundary:
                emit(Opcode::NotWordBoundary);
                frames_.pop_back();
                break;
            case NodeKind::BackReference:
                emit(Opcode::BackReference, node.index);
                frames_.pop_back();
                break;
            case NodeKind::Sequence:
                if (frame.stage < static_cast<std::int32_t>(node.children.size())) {
                    push(node.children[frame.stage++]);
                } else {
                    frames_.pop_back();
                }
                break;
            case NodeKind::Group:
                if (frame.stage++ == 0) {
                    if (node.index > 0) emit(Opcode::Save, 2 * node.index);
                    push(node.children.front());
                } else {
                    if (node.index > 0) emit(Opcode::Save, 2 * node.index + 1);
                    frames_.pop_back();
                }
                break;
            case NodeKind::Lookahead:
                if (frame.stage++ == 0) {
                    frame.mark = emit(Opcode::LookStart, 0, 0, node.negative);
                    push(node.children.front());
                } else {
                    emit(Opcode::LookEnd, 0, 0, node.negative);
                    code_[frame.mark].a = pc();
                    frames_.pop_back();
                }
                break;
            case NodeKind::Alternation: {
                std::int32_t count = static_cast<std::int32_t>(node.children.size());
                std::int32_t stage = frame.stage++;
                if (stage > 0 && stage < count) {
                    frame.patches.push_back(emit(Opcode::Jump));
                    code_[frame.mark].b = pc();
                }
                if (stage < count - 1) {
                    frame.mark = emit(Opcode::Split, pc() + 1);
                    push(node.children[stage]);
                } else if (stage == count - 1) {
                    push(node.children[stage]);
                } else {
                    for (std::int32_t jump : frame.patches) code_[jump].a = pc();
                    frames_.pop_back();
                }
                break;
            }
            case NodeKind::Repeat:
                stepRepeat(index);
                break;
        }
    }
    emit(Opcode::Save, 1);
    emit(Opcode::Match);
    if (code_.size() > kMaxProgramSize) return false;
    program.code = std::move(code_);
    program.registerCount = registerCount_;
    return true;
}

}  // namespace

std::optional<Program> compileProgram(const SyntaxTree& tree, bool ignoreCase, bool multiline) {
    Program program;
    if (!Compiler(tree, ignoreCase).compile(program)) return std::nullopt;
    program.sets = tree.sets;
    program.groupCount = tree.groupCount;
    program.ignoreCase = ignoreCase;
    program.multiline = multiline;
    return program;
}

}  // namespace tolvane::patterns::regex
