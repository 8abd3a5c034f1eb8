// An SDL call that failed, reported as "PROGRAM: CALL failed: SDL's error".
#pragma once

void reportSdlFailure(const char* call);
