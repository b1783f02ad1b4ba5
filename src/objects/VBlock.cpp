/*
 * Logs a fixed error text when TestAction is called.
 */
#include "objects/VBlock.h"

#include "platform/core/Log.h"

void VBlock::TestAction() { eng::Log::Error("2"); }
