// The executor, flow of control, definitions, the stack, storage, control values, logic and arithmetic.
// Vectors, rounding and the instructions that move points are in tt_points.cpp.
#include "base/fonts/tt_interpreter.h"

#include <cmath>
#include <cstdlib>

#include "base/fonts/tt_exec.h"

// Executes TrueType bytecode through a 256-entry table of handlers that share one TT_EXEC.
// tt_init_dispatch must fill the table and the adjust-angle table before tt_run_program can
// succeed. tt_run_program builds the state for a run and hands the bytes to run_range, which
// fetches each opcode and calls its handler. Calls and instruction definitions go through
// run_definition back into run_range, so the stack, loop count and instruction budget span the
// whole run. Handlers report errors by throwing FONT_ERROR, which tt_run_program turns into a
// return code. Stack, storage, control values and graphics state live in TT_GLOBALS, so changes to
// them outlast the run.
void TT_ZONE::resize(int n)
{
    const std::size_t size = static_cast<std::size_t>(n);
    // assign overwrites the old elements too, so a zone resized to the size it already has still
    // comes back all zero. The contour lists start_points and end_points are left as they were.
    for (auto* v : {&x, &y, &original_x, &original_y, &unscaled_x, &unscaled_y}) v->assign(size, 0);
    touched.assign(size, 0);
    on_curve.assign(size, 0);
}

namespace {

// Runs one stretch of code to its end, then puts the caller's position back. start and end become
// the limits for inline data, skips and jumps, so a function body can neither read nor jump
// outside itself. On a throw nothing is restored, which is harmless only because an error ends the
// whole run.
void run_range(TT_EXEC& e, const std::uint8_t* code, std::int32_t start, std::int32_t end, int program)
{
    const std::uint8_t* saved_code = e.code;
    const std::int32_t saved_ip = e.ip, saved_start = e.start, saved_end = e.end;
    const int saved_program = e.code_program;
    e.code = code;
    e.ip = e.start = start;
    e.end = end;
    e.code_program = program;
    TT_HANDLER* dispatch = e.g->dispatch;
    while (e.ip < e.end) {
        if (--e.budget < 0) tt_fail(tt_error::too_many_instructions);
        // ip moves past the opcode before the handler runs. Handlers therefore find their inline
        // data at ip, and jumps subtract 1 to get back to their own opcode.
        e.opcode = e.code[e.ip++];
        dispatch[e.opcode](e);
    }
    e.code = saved_code;
    e.ip = saved_ip;
    e.start = saved_start;
    e.end = saved_end;
    e.code_program = saved_program;
}

// Runs a function or instruction body in the program it was defined in, which may differ from the
// caller's: a glyph's own code calls into the font program this way.
void run_definition(TT_EXEC& e, const TT_DEFINITION& d)
{
    if (e.depth >= tt_limit::call_depth) tt_fail(tt_error::calls_too_deep);
    // A call costs an instruction of its own, so that loops over empty bodies end too.
    if (--e.budget < 0) tt_fail(tt_error::too_many_instructions);
    const std::vector<std::uint8_t>* program = e.g->programs[d.program];
    // A definition holds only an offset and a length, so the range is checked against the bytes
    // its program holds at the time of the call.
    if (!program || static_cast<std::size_t>(d.offset) + d.length > program->size()) tt_fail(tt_error::bad_index);
    ++e.depth;
    run_range(e, program->data(), d.offset, d.offset + d.length, d.program);
    --e.depth;
}

// Reads one byte of inline data. The limit is the end of the running range, so a push at the end
// of a function body cannot take bytes that follow the body.
std::uint8_t next_byte(TT_EXEC& e)
{
    if (e.ip >= e.end) tt_fail(tt_error::bad_jump);
    return e.code[e.ip++];
}

// The inline data an opcode carries, in bytes (without the opcode).
std::int32_t inline_length(TT_EXEC& e, std::uint8_t op)
{
    // The count byte is looked at but not consumed, and the 1 accounts for it. Opcode 0x41 with a
    // count of 3 carries 1 + 3 * 2 = 7 bytes.
    if (op == 0x40 || op == 0x41) {
        if (e.ip >= e.end) tt_fail(tt_error::bad_jump);
        return 1 + e.code[e.ip] * (op == 0x40 ? 1 : 2);
    }
    // The opcode itself encodes the count: 0xB0 carries 1 byte and 0xB7 carries 8, while 0xB9 in
    // the next line carries 2 words, or 4 bytes.
    if (op >= 0xB0 && op <= 0xB7) return op - 0xAF;
    if (op >= 0xB8 && op <= 0xBF) return 2 * (op - 0xB7);
    return 0;
}

// Steps over one instruction while skipping code; the opcode.
std::uint8_t skip_one(TT_EXEC& e)
{
    if (e.ip >= e.end) tt_fail(tt_error::bad_jump);
    const std::uint8_t op = e.code[e.ip++];
    const std::int32_t n = inline_length(e, op);
    if (n > e.end - e.ip) tt_fail(tt_error::bad_jump);
    e.ip += n;
    return op;
}

// A target equal to end is allowed and simply finishes the current range. The target is 64-bit so
// that adding a large offset to ip cannot overflow before the check.
void jump_to(TT_EXEC& e, std::int64_t target)
{
    if (target < e.start || target > e.end) tt_fail(tt_error::bad_jump);
    e.ip = static_cast<std::int32_t>(target);
}

// --- pushes ---
void op_npushb(TT_EXEC& e)
{
    const int n = next_byte(e);
    for (int i = 0; i < n; ++i) tt_push(e, next_byte(e));
}
void op_npushw(TT_EXEC& e)
{
    const int n = next_byte(e);
    for (int i = 0; i < n; ++i) {
        // The high byte is read in its own statement because C++ does not fix the order in which
        // the two operands of | are evaluated. Words are sign-extended: FF FE pushes -2.
        const int hi = next_byte(e);
        tt_push(e, static_cast<std::int16_t>(hi << 8 | next_byte(e)));
    }
}
void op_pushb(TT_EXEC& e)
{
    // The low bits give the count less one, hence <=: 0xB0 pushes one byte and 0xB7 pushes eight.
    // The last byte ends on top.
    for (int i = 0; i <= e.opcode - 0xB0; ++i) tt_push(e, next_byte(e));
}
void op_pushw(TT_EXEC& e)
{
    for (int i = 0; i <= e.opcode - 0xB8; ++i) {
        const int hi = next_byte(e);
        tt_push(e, static_cast<std::int16_t>(hi << 8 | next_byte(e)));
    }
}

// --- the stack ---
void op_dup(TT_EXEC& e)
{
    const std::int32_t v = tt_pop(e);
    tt_push(e, v);
    tt_push(e, v);
}
void op_pop(TT_EXEC& e) { tt_pop(e); }
void op_clear(TT_EXEC& e) { e.sp = 0; }
void op_swap(TT_EXEC& e)
{
    const std::int32_t a = tt_pop(e), b = tt_pop(e);
    tt_push(e, a);
    tt_push(e, b);
}
void op_depth(TT_EXEC& e) { tt_push(e, e.sp); }
void op_cindex(TT_EXEC& e)
{
    const std::int32_t k = tt_pop(e);
    // k is already popped, so it is not counted in sp. k = 1 names the top element and k = sp the
    // bottom one.
    if (k < 1 || k > e.sp) tt_fail(tt_error::stack_underflow);
    tt_push(e, e.g->stack[static_cast<std::size_t>(e.sp - k)]);
}
void op_mindex(TT_EXEC& e)
{
    const std::int32_t k = tt_pop(e);
    if (k < 1 || k > e.sp) tt_fail(tt_error::stack_underflow);
    auto& s = e.g->stack;
    const std::size_t at = static_cast<std::size_t>(e.sp - k);
    const std::int32_t v = s[at];
    // Closes the gap left by the moved element, so the depth stays the same. With 10, 20, 30 (30
    // on top) and k = 3, the stack becomes 20, 30, 10.
    for (std::size_t i = at; i + 1 < static_cast<std::size_t>(e.sp); ++i) s[i] = s[i + 1];
    s[static_cast<std::size_t>(e.sp - 1)] = v;
}
void op_roll(TT_EXEC& e)
{
    // The third element comes to the top: 1, 2, 3 with 3 on top becomes 2, 3, 1.
    const std::int32_t a = tt_pop(e), b = tt_pop(e), c = tt_pop(e);
    tt_push(e, b);
    tt_push(e, a);
    tt_push(e, c);
}

// --- flow of control ---
void op_if(TT_EXEC& e)
{
    if (tt_pop(e)) return;
    int nesting = 1;
    for (;;) {
        const std::uint8_t op = skip_one(e);
        if (op == 0x58) ++nesting;
        else if (op == 0x1B && nesting == 1) return;
        else if (op == 0x59 && --nesting == 0) return;
    }
}
// Reached by execution only after a true branch has run, since op_if leaves ip behind the ELSE
// when the condition is false. It skips the other branch up to the matching EIF.
void op_else(TT_EXEC& e)
{
    int nesting = 1;
    for (;;) {
        const std::uint8_t op = skip_one(e);
        if (op == 0x58) ++nesting;
        else if (op == 0x59 && --nesting == 0) return;
    }
}
void op_eif(TT_EXEC&) {}
void op_jmpr(TT_EXEC& e)
{
    const std::int32_t offset = tt_pop(e);
    // Offsets count from the jump's own opcode, while ip is already one past it. A jump at 10 with
    // offset 2 has ip 11 and lands on 12.
    jump_to(e, static_cast<std::int64_t>(e.ip) - 1 + offset);
}
void op_jrot(TT_EXEC& e)
{
    // Both operands are popped whether or not the jump is taken, so the stack depth is the same on
    // either path.
    const std::int32_t condition = tt_pop(e), offset = tt_pop(e);
    if (condition) jump_to(e, static_cast<std::int64_t>(e.ip) - 1 + offset);
}
void op_jrof(TT_EXEC& e)
{
    const std::int32_t condition = tt_pop(e), offset = tt_pop(e);
    if (!condition) jump_to(e, static_cast<std::int64_t>(e.ip) - 1 + offset);
}

// --- definitions ---
// The body after FDEF or IDEF: its offset and length; the instruction pointer ends after its ENDF.
TT_DEFINITION read_body(TT_EXEC& e)
{
    // A definition's program number is later used as an index into the two-entry programs array,
    // which has no place for a glyph's own code.
    if (e.code_program > 1) tt_fail(tt_error::undefined_instruction);  // only the font and control programs define
    TT_DEFINITION d;
    // The offset counts from the first byte of the program, because run_range is given the
    // program's data pointer for top-level code and bodies alike.
    d.offset = e.ip;
    d.program = static_cast<std::uint8_t>(e.code_program);
    d.defined = true;
    for (;;) {
        const std::int32_t at = e.ip;
        const std::uint8_t op = skip_one(e);
        if (op == 0x2C || op == 0x89) tt_fail(tt_error::bad_jump);  // definitions do not nest
        if (op == 0x2D) {
            // The length is stored in 16 bits, so a longer body is refused instead of being cut
            // short.
            if (at - d.offset > 0xFFFF) tt_fail(tt_error::bad_jump);
            d.length = static_cast<std::uint16_t>(at - d.offset);
            return d;
        }
    }
}
void op_fdef(TT_EXEC& e)
{
    const std::int32_t f = tt_pop(e);
    if (f < 0 || static_cast<std::size_t>(f) >= e.g->functions.size()) tt_fail(tt_error::bad_index);
    // The slot is written only after read_body succeeds, so a failed definition leaves the earlier
    // one in place. Defining the same number again replaces it.
    e.g->functions[static_cast<std::size_t>(f)] = read_body(e);
}
// Bodies are stored without their ENDF and read_body steps past it, so execution meets this opcode
// only when it has no matching definition.
void op_endf(TT_EXEC&) { tt_fail(tt_error::undefined_instruction); }
// A slot that was not filled by FDEF fails with the same error as a number outside the table.
const TT_DEFINITION& function(TT_EXEC& e, std::int32_t f)
{
    if (f < 0 || static_cast<std::size_t>(f) >= e.g->functions.size() || !e.g->functions[static_cast<std::size_t>(f)].defined)
        tt_fail(tt_error::bad_index);
    return e.g->functions[static_cast<std::size_t>(f)];
}
void op_call(TT_EXEC& e) { run_definition(e, function(e, tt_pop(e))); }
void op_loopcall(TT_EXEC& e)
{
    // The definition is copied, so each pass runs the same body even if the table entry changes
    // meanwhile.
    const TT_DEFINITION d = function(e, tt_pop(e));
    // The count is the low 16 bits taken as signed, so 65535 becomes -1 and, like 0, runs nothing.
    const std::int32_t count = static_cast<std::int16_t>(tt_pop(e) & 0xFFFF);
    for (std::int32_t i = 0; i < count; ++i) run_definition(e, d);
}
void op_idef(TT_EXEC& e)
{
    const std::int32_t opcode = tt_pop(e);
    if (opcode < 0 || opcode > 255) tt_fail(tt_error::bad_index);
    TT_DEFINITION d = read_body(e);
    d.opcode = static_cast<std::uint8_t>(opcode);
    auto& defs = e.g->instructions;
    // An opcode keeps a single entry: a second definition overwrites the first, and only a new
    // opcode uses up a slot. The table is not grown here, so its size limits the number of
    // distinct opcodes.
    for (int i = 0; i < e.g->instruction_count; ++i) {
        if (defs[static_cast<std::size_t>(i)].opcode == d.opcode) {
            defs[static_cast<std::size_t>(i)] = d;
            return;
        }
    }
    if (static_cast<std::size_t>(e.g->instruction_count) >= defs.size()) tt_fail(tt_error::bad_index);
    defs[static_cast<std::size_t>(e.g->instruction_count++)] = d;
}
// Handles the opcodes that no later table entry claims. A definition for an opcode with a built-in
// handler is stored but not consulted, because dispatch does not come here for it.
void op_undefined(TT_EXEC& e)
{
    for (int i = 0; i < e.g->instruction_count; ++i) {
        const TT_DEFINITION& d = e.g->instructions[static_cast<std::size_t>(i)];
        if (d.opcode == e.opcode) {
            run_definition(e, d);
            return;
        }
    }
    tt_fail(tt_error::undefined_instruction);
}
// Unlike op_undefined, this does not look at the instruction definitions, so a definition for 0x7B
// has no effect.
void op_never(TT_EXEC&) { tt_fail(tt_error::undefined_instruction); }

// --- storage and control values ---
std::size_t storage_index(TT_EXEC& e, std::int32_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= e.g->storage.size()) tt_fail(tt_error::bad_index);
    return static_cast<std::size_t>(i);
}
void op_ws(TT_EXEC& e)
{
    const std::int32_t value = tt_pop(e);
    e.g->storage[storage_index(e, tt_pop(e))] = value;
}
void op_rs(TT_EXEC& e) { tt_push(e, e.g->storage[storage_index(e, tt_pop(e))]); }
void op_wcvtp(TT_EXEC& e)
{
    const std::int32_t value = tt_pop(e);
    tt_write_cvt(e, tt_cvt_index(e, tt_pop(e)), value);
}
void op_wcvtf(TT_EXEC& e)
{
    const std::int32_t value = tt_pop(e);
    const std::size_t i = tt_cvt_index(e, tt_pop(e));
    // The operand is in font units and is scaled straight into the table, whereas op_wcvtp passes
    // its value on to tt_write_cvt.
    e.g->cvt[i] = scale_value(e.g->scaling, value);
}
void op_rcvt(TT_EXEC& e) { tt_push(e, tt_read_cvt(e, tt_cvt_index(e, tt_pop(e)))); }

// --- graphics state (the parts without vectors) ---
void op_sloop(TT_EXEC& e)
{
    const std::int32_t n = tt_pop(e);
    // The loop count belongs to TT_EXEC, not to the graphics state, so it starts at 1 in each run.
    if (n < 1) tt_fail(tt_error::bad_value);
    e.loop = n;
}
void op_set_round(TT_EXEC& e)
{
    switch (e.opcode) {
    case 0x18: e.gs->round_state = TT_ROUND::grid; break;
    case 0x19: e.gs->round_state = TT_ROUND::half_grid; break;
    case 0x3D: e.gs->round_state = TT_ROUND::double_grid; break;
    case 0x7A: e.gs->round_state = TT_ROUND::off; break;
    case 0x7C: e.gs->round_state = TT_ROUND::up_to_grid; break;
    default: e.gs->round_state = TT_ROUND::down_to_grid; break;
    }
}
void op_smd(TT_EXEC& e) { e.gs->minimum_distance = tt_pop(e); }
void op_scvtci(TT_EXEC& e) { e.gs->control_value_cut_in = tt_pop(e); }
void op_sswci(TT_EXEC& e) { e.gs->single_width_cut_in = tt_pop(e); }
void op_ssw(TT_EXEC& e)
{
    const std::int32_t units = tt_pop(e);
    // The font units are kept beside the scaled value because tt_run_program scales them again
    // before a glyph program.
    e.gs->single_width_units = static_cast<std::int16_t>(units);
    e.gs->single_width_value = scale_value(e.g->scaling, static_cast<std::int16_t>(units));
}
void op_sdb(TT_EXEC& e) { e.gs->delta_base = static_cast<std::int16_t>(tt_pop(e)); }
// The mask keeps the shift between 0 and 31, so an operand of 33 is stored as 1.
void op_sds(TT_EXEC& e) { e.gs->delta_shift = static_cast<std::int16_t>(tt_pop(e) & 0x1F); }
void op_flip(TT_EXEC& e) { e.gs->auto_flip = e.opcode == 0x4D; }
void op_debug(TT_EXEC& e) { tt_pop(e); }
void op_sangw(TT_EXEC& e) { e.gs->angle_weight = static_cast<std::int16_t>(tt_pop(e)); }
void op_scanctrl(TT_EXEC& e)
{
    const std::int32_t v = tt_pop(e);
    // Replaces only the low half, as the high half holds the scan type set by op_scantype. That
    // handler does the reverse, and ignores a type outside 0 to 2.
    e.gs->scan_control = static_cast<std::int32_t>((static_cast<std::uint32_t>(e.gs->scan_control) & 0xFFFF0000u) | (v & 0xFFFF));
}
void op_scantype(TT_EXEC& e)
{
    const std::int32_t v = tt_pop(e);
    if (v < 0 || v > 2) return;
    e.gs->scan_control = (e.gs->scan_control & 0xFFFF) | (v << 16);
}
void op_instctrl(TT_EXEC& e)
{
    const std::int32_t selector = tt_pop(e), value = tt_pop(e);
    // Takes effect only while pre_program is set. In other runs, or with another selector, the
    // operands are popped and nothing changes.
    if (!e.g->pre_program || (selector != 1 && selector != 2)) return;
    const std::int32_t bit = 1 << (selector - 1);
    // The value has to carry the selector's own bit: selector 2 is switched on by 2, while a value
    // of 1 clears it.
    e.gs->instruct_control = (e.gs->instruct_control & ~bit) | (value & bit);
}
// Unpacks the selector: bits 6-7 choose the period, bits 4-5 the phase in quarters of it, bits 0-3
// the threshold. Selector 0x48 gives period 64, phase 0 and threshold (4 * 64 + 4) >> 3 = 32, the
// same numbers as the defaults in GRAPHICS_STATE.
void op_sround(TT_EXEC& e)
{
    const std::int32_t selector = tt_pop(e);
    GRAPHICS_STATE& gs = *e.gs;
    static constexpr std::int16_t periods[4] = {32, 64, 128, 999};
    const std::int32_t period = periods[(selector >> 6) & 3];
    gs.super_round_period = static_cast<std::int16_t>(period);
    // For the power-of-two periods, the mask clears the bits below one period: 64 gives ~63.
    gs.super_round_mask = period == 999 ? ~998 : ~(period - 1);
    const std::int32_t phases[4] = {0, (period + 2) >> 2, (period + 1) >> 1, (3 * period + 2) >> 2};
    gs.super_round_phase = static_cast<std::int16_t>(phases[(selector >> 4) & 3]);
    const int n = selector & 15;
    // Thresholds run in eighths of the period from n = 4 as zero, so n below 4 gives a negative
    // one. n = 0 is special and gives the largest value below a whole period.
    gs.super_round_threshold = static_cast<std::int16_t>(n == 0 ? period - 1 : ((n - 4) * period + 4) >> 3);
    gs.round_state = TT_ROUND::super;
}
void op_s45round(TT_EXEC& e)
{
    const std::int32_t selector = tt_pop(e);
    static constexpr std::int32_t periods[4] = {0x16a09e66, 0x2d413ccd, 0x5a82799a, 0};
    GRAPHICS_STATE& gs = *e.gs;
    gs.super_round_45_period = periods[(selector >> 6) & 3];
    // Turns the 2.30 period into 26.6 with rounding: 0x2d413ccd, about 0.7071, becomes 45. The
    // fourth table entry is 0 and is refused in the next line.
    const std::int32_t period = (gs.super_round_45_period + 0x800000) >> 24;
    if (period == 0) tt_fail(tt_error::bad_value);
    gs.super_round_period = static_cast<std::int16_t>(period);
    const std::int32_t phases[4] = {0, (period + 2) >> 2, (period + 1) >> 1, (3 * period + 2) >> 2};
    gs.super_round_phase = static_cast<std::int16_t>(phases[(selector >> 4) & 3]);
    const int n = selector & 15;
    gs.super_round_threshold = static_cast<std::int16_t>(n == 0 ? period - 1 : ((n - 4) * period + 4) >> 3);
    gs.round_state = TT_ROUND::super_45;
}

// --- measurements and information ---
void op_mppem(TT_EXEC& e) { tt_push(e, tt_measured_ppem(e)); }
void op_mps(TT_EXEC& e) { tt_push(e, e.g->measured_pixels_per_em); }
void op_getinfo(TT_EXEC& e)
{
    const std::int32_t selector = tt_pop(e);
    std::int32_t result = 0;
    // Selector bits 1 and 2 are answered in bits 8 and 9. Selector 6 on a rotated but unstretched
    // glyph returns 0x100, and selector bits above these three are ignored.
    if (selector & 1) result |= 1;
    if ((selector & 2) && (e.g->transform_flags & 1)) result |= 0x100;
    if ((selector & 4) && (e.g->transform_flags & 2)) result |= 0x200;
    tt_push(e, result);
}
void op_advance_width(TT_EXEC& e)
{
    const TT_ZONE& glyph = *e.zones[1];
    // The last four points are the phantom points, and the first two of them span the advance
    // width. With 30 outline points, n is 30 and the result is original_x[31] - original_x[30]. An
    // empty glyph zone gives 0.
    const int n = glyph.size() - 4;
    if (n < 0) {
        tt_push(e, 0);
        return;
    }
    tt_push(e, glyph.original_x[static_cast<std::size_t>(n + 1)] - glyph.original_x[static_cast<std::size_t>(n)]);
}

// --- logic and arithmetic ---
void op_compare(TT_EXEC& e)
{
    // The top of the stack is the right-hand operand, so 0x50 asks whether the lower element is
    // less than the top one.
    const std::int32_t b = tt_pop(e), a = tt_pop(e);
    bool r = false;
    switch (e.opcode) {
    case 0x50: r = a < b; break;
    case 0x51: r = a <= b; break;
    case 0x52: r = a > b; break;
    case 0x53: r = a >= b; break;
    case 0x54: r = a == b; break;
    default: r = a != b; break;
    }
    tt_push(e, r);
}
void op_odd_even(TT_EXEC& e)
{
    const std::int32_t v = tt_round_to_grid(tt_pop(e));
    // After rounding, the value is a whole number of pixels in 64ths, so bit 6 tells odd from
    // even: 3 pixels are 192, and 192 & 127 is 64. This holds for negative values as well.
    const bool odd = (v & 127) == 64;
    tt_push(e, e.opcode == 0x56 ? odd : !odd);
}
void op_and(TT_EXEC& e)
{
    const std::int32_t b = tt_pop(e), a = tt_pop(e);
    tt_push(e, a && b);
}
void op_or(TT_EXEC& e)
{
    const std::int32_t b = tt_pop(e), a = tt_pop(e);
    tt_push(e, a || b);
}
void op_not(TT_EXEC& e) { tt_push(e, !tt_pop(e)); }
void op_arithmetic(TT_EXEC& e)
{
    // Operands are widened to 64 bits so that the scaled quotient and the product cannot overflow.
    const std::int64_t b = tt_pop(e), a = tt_pop(e);
    std::int64_t r = 0;
    switch (e.opcode) {
    case 0x60: r = a + b; break;
    case 0x61: r = a - b; break;
    case 0x62:
        if (b == 0) tt_fail(tt_error::division_by_zero);
        // Multiplying by 64 first keeps the quotient in 26.6: 1.0 / 2.0 is 64 * 64 / 128 = 32. The
        // division truncates toward zero.
        r = a * 64 / b;
        break;
    case 0x63: {
        const std::int64_t p = a * b;
        // Rounds halves away from zero for either sign by working on the magnitude: a product of
        // 32 gives 1 and -32 gives -1. Shifting a negative product directly would round the two
        // differently.
        r = p >= 0 ? (p + 32) >> 6 : -((-p + 32) >> 6);
        break;
    }
    case 0x8B: r = a > b ? a : b; break;
    default: r = a < b ? a : b; break;
    }
    // Results outside 32 bits wrap instead of failing, so the largest value plus 1 becomes the
    // smallest.
    tt_push(e, static_cast<std::int32_t>(static_cast<std::uint32_t>(r)));
}
void op_unary(TT_EXEC& e)
{
    const std::int64_t v = tt_pop(e);
    std::int64_t r = 0;
    switch (e.opcode) {
    case 0x64: r = v < 0 ? -v : v; break;
    case 0x65: r = -v; break;
    // In two's complement the mask rounds down for negative values too: -10 becomes -64. The
    // ceiling below gives 0 for -10 and 64 for 10.
    case 0x66: r = v & ~63LL; break;
    default: r = (v + 63) & ~63LL; break;
    }
    tt_push(e, static_cast<std::int32_t>(static_cast<std::uint32_t>(r)));
}
void op_round(TT_EXEC& e) { tt_push(e, tt_round(e, tt_pop(e))); }
// Leaves the value where it is, without even checking that the stack holds one.
void op_nround(TT_EXEC&) {}

// Both ends of the range are included.
void set(TT_GLOBALS& g, int first, int last, TT_HANDLER h)
{
    for (int i = first; i <= last; ++i) g.dispatch[i] = h;
}

}  // namespace

// Order matters, as later entries overwrite earlier ones: the fill with op_undefined has to come
// first, then the point handlers, then the handlers of this source.
void tt_init_dispatch(TT_GLOBALS& g)
{
    set(g, 0x00, 0xFF, op_undefined);
    tt_init_point_handlers(g);
    set(g, 0x17, 0x17, op_sloop);
    set(g, 0x18, 0x19, op_set_round);
    set(g, 0x1A, 0x1A, op_smd);
    set(g, 0x1B, 0x1B, op_else);
    set(g, 0x1C, 0x1C, op_jmpr);
    set(g, 0x1D, 0x1D, op_scvtci);
    set(g, 0x1E, 0x1E, op_sswci);
    set(g, 0x1F, 0x1F, op_ssw);
    set(g, 0x20, 0x20, op_dup);
    set(g, 0x21, 0x21, op_pop);
    set(g, 0x22, 0x22, op_clear);
    set(g, 0x23, 0x23, op_swap);
    set(g, 0x24, 0x24, op_depth);
    set(g, 0x25, 0x25, op_cindex);
    set(g, 0x26, 0x26, op_mindex);
    set(g, 0x28, 0x28, op_advance_width);
    set(g, 0x2A, 0x2A, op_loopcall);
    set(g, 0x2B, 0x2B, op_call);
    set(g, 0x2C, 0x2C, op_fdef);
    set(g, 0x2D, 0x2D, op_endf);
    set(g, 0x3D, 0x3D, op_set_round);
    set(g, 0x40, 0x40, op_npushb);
    set(g, 0x41, 0x41, op_npushw);
    set(g, 0x42, 0x42, op_ws);
    set(g, 0x43, 0x43, op_rs);
    set(g, 0x44, 0x44, op_wcvtp);
    set(g, 0x45, 0x45, op_rcvt);
    set(g, 0x4B, 0x4B, op_mppem);
    set(g, 0x4C, 0x4C, op_mps);
    set(g, 0x4D, 0x4E, op_flip);
    set(g, 0x4F, 0x4F, op_debug);
    set(g, 0x50, 0x55, op_compare);
    set(g, 0x56, 0x57, op_odd_even);
    set(g, 0x58, 0x58, op_if);
    set(g, 0x59, 0x59, op_eif);
    set(g, 0x5A, 0x5A, op_and);
    set(g, 0x5B, 0x5B, op_or);
    set(g, 0x5C, 0x5C, op_not);
    set(g, 0x5E, 0x5E, op_sdb);
    set(g, 0x5F, 0x5F, op_sds);
    set(g, 0x60, 0x63, op_arithmetic);
    set(g, 0x64, 0x67, op_unary);
    set(g, 0x68, 0x6B, op_round);
    set(g, 0x6C, 0x6F, op_nround);
    set(g, 0x70, 0x70, op_wcvtf);
    set(g, 0x76, 0x76, op_sround);
    set(g, 0x77, 0x77, op_s45round);
    set(g, 0x78, 0x78, op_jrot);
    set(g, 0x79, 0x79, op_jrof);
    set(g, 0x7A, 0x7A, op_set_round);
    set(g, 0x7B, 0x7B, op_never);
    set(g, 0x7C, 0x7D, op_set_round);
    set(g, 0x7E, 0x7E, op_sangw);
    set(g, 0x85, 0x85, op_scanctrl);
    set(g, 0x88, 0x88, op_getinfo);
    set(g, 0x89, 0x89, op_idef);
    set(g, 0x8A, 0x8A, op_roll);
    set(g, 0x8B, 0x8C, op_arithmetic);
    set(g, 0x8D, 0x8D, op_scantype);
    set(g, 0x8E, 0x8E, op_instctrl);
    set(g, 0xB0, 0xB7, op_pushb);
    set(g, 0xB8, 0xBF, op_pushw);
    // The adjust-angle table of AA: simple slopes, normalised to 2.30, and their costs.
    static constexpr int directions[20][3] = {
        {0, 1, 64},    {-1, 1, 91},   {-1, 2, 143},  {-1, 3, 202},  {-2, 3, 231}, {-1, 4, 264}, {-3, 4, 320},
        {-1, 5, 326},  {-2, 5, 345},  {-3, 5, 373},  {-1, 6, 389},  {-4, 5, 410}, {-1, 7, 453}, {-2, 7, 466},
        {-3, 7, 487},  {-5, 6, 500},  {-4, 7, 516},  {-1, 8, 516},  {-3, 8, 547}, {-5, 7, 551}};
    for (int i = 0; i < 20; ++i) {
        const double length = std::sqrt(static_cast<double>(directions[i][0] * directions[i][0] + directions[i][1] * directions[i][1]));
        // 1073741824 is 1.0 in 2.30. Entry 1, the direction (-1, 1), gets y = 0.7071 * 2^30 =
        // 0x2d413ccd, which tt_run_program tests for, so reordering the directions would make runs
        // fail.
        g.adjust_angles[i].x = static_cast<std::int32_t>(std::lround(directions[i][0] / length * 1073741824.0));
        g.adjust_angles[i].y = static_cast<std::int32_t>(std::lround(directions[i][1] / length * 1073741824.0));
        g.adjust_angles[i].cost = static_cast<std::int16_t>(directions[i][2]);
    }
}

int tt_run_program(TT_ZONE& twilight, const std::uint8_t* start, const std::uint8_t* end, TT_GLOBALS& g)
{
    // Stands in when no glyph zone is set, so zones[1] is not null and a point index against it
    // fails the range check in tt_point.
    TT_ZONE no_glyph;
    TT_EXEC e;
    e.g = &g;
    e.gs = &g.state;
    e.zones[0] = &twilight;
    e.zones[1] = g.glyph_zone ? g.glyph_zone : &no_glyph;
    e.zp[0] = e.zp[1] = e.zp[2] = e.zones[1];
    e.budget = g.instruction_budget;
    // The font program does not depend on a size, so it skips these checks. Other programs do
    // nothing and report success at one pixel per em or less.
    if (g.program_index != 1) {
        if (g.pixels_per_em <= 1) return 0;
        // With non-square pixels, each axis has to exceed one pixel by itself: 12 pixels per em
        // with a stretch of 1/16 is 0.75, so the program is not run.
        if (!g.square_pixels && (fixed_mul(g.pixels_per_em << 16, g.x_stretch) <= FIXED_ONE ||
                                 fixed_mul(g.pixels_per_em << 16, g.y_stretch) <= FIXED_ONE))
            return 0;
        if (g.pre_program && g.dispatch[0] == nullptr) return tt_error::dispatch_not_filled;
        // The single width is scaled again from its font units, so that a glyph program uses the
        // scaling now in force.
        if (!g.pre_program && g.state.single_width_units != 0)
            g.state.single_width_value = scale_value(g.scaling, g.state.single_width_units);
    }
    if (!start || end < start) return 0;
    try {
        // Entry 1 of the adjust-angle table serves as the sign that tt_init_dispatch has run.
        // Without it, run_range could call a null handler.
        if (g.adjust_angles[1].y != 0x2d413ccd || g.dispatch[0] == nullptr) tt_fail(tt_error::dispatch_not_filled);
        if (end - start > INT32_MAX) tt_fail(tt_error::bad_jump);
        // The top-level program: the control or font program by index, or a glyph's own instructions.
        const std::vector<std::uint8_t>* own = g.programs[g.program_index & 1];
        // Code counts as the control or font program only if it starts at that program's first
        // byte, since definitions record offsets from there. Anything else runs as program 2,
        // where read_body refuses definitions.
        const bool whole = g.pre_program && own && own->data() == start;
        run_range(e, start, 0, static_cast<std::int32_t>(end - start), whole ? g.program_index : 2);
    } catch (const FONT_ERROR& error) {
        // The depth is recorded on failure as well. Changes already made to storage, control
        // values, graphics state and points are not undone.
        g.stack_depth = e.sp;
        return error.code;
    }
    g.stack_depth = e.sp;
    return 0;
}
