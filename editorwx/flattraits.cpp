/*
 * Has the traits create a FlatRenderer as their native renderer.
 */
#include "flattraits.h"

#include "flatrenderer.h"

wxRendererNative* FlatTraits::CreateRenderer()
{
    return new FlatRenderer;
}
