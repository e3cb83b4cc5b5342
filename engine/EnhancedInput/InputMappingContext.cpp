#include "InputMappingContext.h"

UInputMappingContext::UInputMappingContext(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
