/// @file
/// The host boolean: one byte, TRUE (1) or FALSE (0), the answer to yes-or-no questions.
#pragma once

/// TRUE or FALSE.
typedef unsigned char ZORBoolean;

#ifndef TRUE
/// Yes.
#define TRUE 1
#endif
#ifndef FALSE
/// No.
#define FALSE 0
#endif
