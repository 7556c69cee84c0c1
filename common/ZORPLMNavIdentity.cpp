/*
 * Gets a class's meta-class by asking for the parent's first, which climbs the ancestry when the
 * parent is defined the same way.
 */
#include "ZORPLMNavIdentity.h"

ZORMetaClass* ZORRetrieveMetaClass(ZORMetaClass*& metaClass, const char* className,
                                   ENUMTypeOfClass kind, ZORMetaClass* (*parentMetaObject)(),
                                   const char* lateType, long instanceSize)
{
    ZORMetaClass* parent = parentMetaObject();
    metaClass =
        fct_RetrieveMetaObject(className, kind, parent, lateType, "ZORImmHLXFrame", instanceSize);
    return metaClass;
}
