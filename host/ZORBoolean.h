// The host boolean: one byte, TRUE (1) or FALSE (0), the answer to yes-or-no questions.
#pragma once

typedef unsigned char ZORBoolean;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
