#pragma once

namespace sdk {

/// Declares the SDK stand-ins' types, and the engine's, to the TypeRegistry. Later calls do nothing.
void RegisterSdkTypes();

}  // namespace sdk
