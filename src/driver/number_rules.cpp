// SPDX-License-Identifier: GPL-3.0-or-later
// Setting the floating-point unit once at entry; the conversion helpers in
// base/numbers.h then give the same results whatever the unit was left in.
#include "driver/number_rules.h"

#include <cfenv>

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

void set_number_rules()
{
    std::fesetenv(FE_DFL_ENV);
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t word = _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM
                       | _FPU_MASK_PM | _FPU_EXTENDED | _FPU_RC_NEAREST;
    _FPU_SETCW(word);
#endif
    std::fesetround(FE_TONEAREST);
}
