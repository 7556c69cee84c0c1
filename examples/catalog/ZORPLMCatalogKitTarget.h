// The catalog's drop target as the conformance kit plays it.
#pragma once

class ZORPLMNavDropTarget;

namespace hostsim {
class NavigationEditor;
} // namespace hostsim

/// A new catalog drop target for `editor`, with one reference, that protects
/// the node of the kit's structure the rules refuse drops onto, as the catalog
/// protects a released assembly.
ZORPLMNavDropTarget* MakeCatalogKitTarget(hostsim::NavigationEditor* editor);
